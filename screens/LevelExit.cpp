/*
 * Hands the start-view choice to the scene loader through its static flag, which is set before the
 * load is requested and even when no loader exists.
 */
#include "screens/LevelExit.h"

#include "core/data/PlayerData.h"
#include "core/flow/ScenesApiManager.h"
#include "platform/log/Log.h"

void LevelExit::Load(bool showStartView) {
    ScenesApiManager::ShowStartView = showStartView;
    if (ScenesApiManager* loader = ScenesApiManager::Instance())
        loader->LoadSceneByIndex(PlayerData::CurrentLevelIndex());
    else
        platform::Log::Error("LevelExit: there is no scene loader; the level cannot be left");
}
