/*
 * Copies the game's static state into the JSON object that the automation driver hands in. Install
 * registers Fill as a callback, and Fill reads the values afresh at each call, so the report keeps
 * no copy that could go stale.
 */
#include "core/flow/GameStateReport.h"

#include "core/data/PlayerData.h"
#include "core/flow/GameLogic.h"
#include "core/flow/ScenesApiManager.h"
#include "core/ui/UIManager.h"
#include "platform/engine/Automation.h"

namespace {
const char* ChangeTypeName(LevelChangeType type) {
    switch (type) {
        case LevelChangeType::Heaven:
            return "Heaven";
        case LevelChangeType::Hell:
            return "Hell";
        case LevelChangeType::Normal:
            break;
    }
    // Normal breaks out of the switch and lands here, as would a value outside the enum, so the
    // caller gets a valid string in either case.
    return "Normal";
}
}  // namespace

void GameStateReport::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    platform::Automation::AddStateProvider(Fill);
}

// Assigning by key replaces an entry of the same name already in state; ordered_json keeps new
// keys in the order of these lines.
void GameStateReport::Fill(nlohmann::ordered_json& state) {
    state["windows"] = UIManager::OpenWindowNames();
    state["level"] = PlayerData::CurrentLevelIndex();
    state["GameToStart"] = GameLogic::GameToStart;
    state["GameToResult"] = GameLogic::GameToResult;
    state["GameToExtend"] = GameLogic::GameToExtend;
    state["IsSpecialLevel"] = GameLogic::IsSpecialLevel;
    state["CurrentLevelAddCoinCount"] = GameLogic::CurrentLevelAddCoinCount;
    state["TryOnSkinId"] = GameLogic::TryOnSkinId;
    state["TryOnPetId"] = GameLogic::TryOnPetId;
    state["MoveSpeed"] = GameLogic::MoveSpeed;
    state["CurrentLevelChangeType"] = ChangeTypeName(GameLogic::CurrentLevelChangeType);
    state["ChangeNeedRecover"] = GameLogic::ChangeNeedRecover;
    state["ShowStartView"] = ScenesApiManager::ShowStartView;
}
