/*
 * Shows a progress bar that fills at a steady rate for LoadingSeconds, whatever is really loading,
 * and then starts the game. Init starts the tween, and its completion closes the window, starts
 * the music and loads the player's current level.
 */
#include "core/ui/LoadingView.h"

#include "core/data/PlayerData.h"
#include "core/flow/ScenesApiManager.h"
#include "core/sound/Voice.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using platform::Image;

namespace {

// What the bar's completion does.
void FinishLoading() {
    // The window closes first, so the remaining steps are static and use nothing of it.
    UIManager::CloseWindow<LoadingView>(true);
    Voice::PlayBgMusic();
    LoadingView::StartGame();
}
}  // namespace

void LoadingView::Awake() {
    platform::Node* node = GetNode()->Find("Progress/Bar");
    bar_ = node ? node->GetComponent<Image>() : nullptr;
    if (!bar_) platform::Log::Error("LoadingView: the image \"Progress/Bar\" is missing");
}

void LoadingView::Init(const WindowArgs& args) {
    BaseView::Init(args);
    // A repeated Init restarts the wait; leaving the old tween running would start the game twice.
    fillTween_.Kill();
    if (Image* bar = bar_.Get()) bar->SetFillAmount(0);
    // The wait lasts as long even without a bar, so start-up keeps its pace.
    platform::Handle<Image> bar = bar_;
    fillTween_ = platform::Tweens::Value(0.0f, 1.0f, LoadingSeconds,
                                         [bar](float amount) {
                                             // Without an image the step does nothing, yet the
                                             // tween still reaches FinishLoading.
                                             if (Image* image = bar.Get()) image->SetFillAmount(amount);
                                         })
                     .SetEase(platform::Ease::Linear)
                     .SetTarget(platform::Handle<platform::Object>(this))
                     .OnComplete(FinishLoading);
}

void LoadingView::StartGame() {
    // ScenesApiManager::Init must have run before the bar fills; otherwise no level is loaded.
    ScenesApiManager* loader = ScenesApiManager::Instance();
    if (!loader) {
        platform::Log::Error("LoadingView: there is no scene loader; ScenesApiManager::Init has not run");
        return;
    }
    loader->LoadSceneByIndex(PlayerData::CurrentLevelIndex());
}
