/*
 * Carries a level scene from reset to play through static flags and the current level's row. Awake
 * readies the services and resets the state, then Start picks the home screen or play and hands
 * that choice to the fade screen as a continuation. Both ways into play raise GameToStart, send
 * START_GAME and open GameView, in that order.
 */
#include "core/flow/GameLogic.h"

#include "core/data/PlayerData.h"
#include "core/define/AdServices.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "core/define/LevelType.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/ScenesApiManager.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/LevelTemplate.h"
#include "core/ui/FadeView.h"
#include "core/ui/UIManager.h"
#include "platform/log/Log.h"

#include <functional>

namespace {

// Uncovers the screen before going on; without a fade screen the continuation runs at once.
void AfterFade(std::function<void()> next) {
    if (FadeView* fade = UIManager::GetWindow<FadeView>())
        fade->Hide(std::move(next));
    else
        next();
}
}  // namespace

void GameLogic::StartGameByTap() {
    if (AdServices::ReportWrapperLevelStart)
        AdServices::ReportWrapperLevelStart(PlayerData::CurrentLevelIndex());
    GameToStart = true;
    // The send is synchronous, so the flag is raised first and listeners already see the level as
    // running.
    EventListenerManager::SendEvent(ConstantDefine::START_GAME);
    UIManager::OpenWindow("GameView");
}

void GameLogic::ImmediateStartGame() {
    // This path does not pass through ShowHome, and the flag outlives scene loads, so a result
    // left by the previous level is cleared here.
    GameToResult = false;
    GameToStart = true;
    EventListenerManager::SendEvent(ConstantDefine::START_GAME);
    UIManager::OpenWindow("GameView");
}

void GameLogic::AddCurrentLevelCoinCount(int addCount) {
    CurrentLevelAddCoinCount += addCount;
}

// The result can be null, so callers test it before reading the row.
const LevelTemplate* GameLogic::CurrentLevel() {
    const int index = PlayerData::CurrentLevelIndex();
    const LevelTemplate* level = LevelTemplate::Tem(index);
    if (!level) platform::Log::Error("GameLogic: the current level {} is not in the level table", index);
    return level;
}

void GameLogic::ClearLevelData() {
    CurrentLevelAddCoinCount = 0;
    CurrentLevelChangeType = LevelChangeType::Normal;
    IsSpecialLevel = false;
    const LevelTemplate* level = CurrentLevel();
    // Without a row the speed is 0 rather than the previous level's value.
    MoveSpeed = level ? level->MoveSpeed : 0;
}

void GameLogic::CheckSpecialLevel() {
    const LevelTemplate* level = CurrentLevel();
    // Only ever raises the flag; ClearLevelData has to run first to lower it.
    if (level && level->LevelType == static_cast<int>(LevelType::Special)) IsSpecialLevel = true;
}

void GameLogic::Awake() {
    TryOnSkinId = -1;
    TryOnPetId = -1;
    PreloadResourceData::InitData();
    // Must precede the two level calls below, which look up the row through PlayerData's current
    // index.
    PlayerData::Init();
    ScenesApiManager::Init();
    ClearLevelData();
    CheckSpecialLevel();
}

void GameLogic::Start() {
    if (ScenesApiManager::ShowStartView) {
        AfterFade(ShowHome);
    } else if (UIManager::GetWindow<FadeView>()) {
        AfterFade(StartWithoutHome);
    }
    Common::ShowBanner(Common::AdsPosition::Bottom);
}

void GameLogic::ShowHome() {
    GameToResult = false;
    GameToStart = false;
    UIManager::OpenWindow("TapView");
}

void GameLogic::StartWithoutHome() {
    const LevelTemplate* level = CurrentLevel();
    // The special flag set in Awake wins: a row with IsAdditionLevel_92 at 1 still starts at once
    // on a special level, as does a missing row.
    if (level && level->IsAdditionLevel_92 == 1 && !IsSpecialLevel)
        UIManager::OpenWindow("ChangeSceneView", -1, {false});
    else
        ImmediateStartGame();
}
