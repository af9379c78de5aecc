/*
 * Holds two independent lifecycle steps for scene objects, one writing to PlayerPrefs and one
 * acting on the sound layer.
 */
#include "core/flow/PBase.h"

#include "audio/PXSound2D.h"
#include "platform/prefs/PlayerPrefs.h"

using platform::PlayerPrefs;

void PBase::StartInit() {
    // On a fresh store the first call clears only the "2" marker; the second call finds it 0 and
    // clears the other.
    if (PlayerPrefs::GetInt("isFirstRunAfterInstall2", 1) == 1)
        PlayerPrefs::SetInt("isFirstRunAfterInstall2", 0);
    else
        PlayerPrefs::SetInt("isFirstRunAfterInstall", 0);
    PlayerPrefs::Save();
}

void PBase::OnDestroy() {
    PXSound2D::StopAllEffect(true);
}
