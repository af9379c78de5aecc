#pragma once
// The running level's blackboard, and the component every level scene holds. When created it resets the
// level state for the current level; before its first frame it uncovers the fade screen and leads to the
// home screen, the heaven/hell choice or straight into play, as ScenesApiManager::ShowStartView says.
// The static state survives scene loads; characters, gears and screens read and write it.
//
// Main thread only.
#include "core/define/LevelChangeType.h"
#include "core/flow/PBase.h"

class LevelTemplate;

class GameLogic : public PBase {
public:
    // --- Static level state ---
    /// The level is running; characters only move while it holds.
    static inline bool GameToStart = false;
    /// The level has reached its result; characters and gears stop reacting.
    static inline bool GameToResult = false;
    /// The extension run after a won normal level.
    static inline bool GameToExtend = false;
    static inline bool IsSpecialLevel = false;
    /// Coins collected in this level, credited by the win screen.
    static inline int CurrentLevelAddCoinCount = 0;
    /// Suit and pet tried on during the level, offered by the win screen; -1 for none.
    static inline int TryOnSkinId = -1;
    static inline int TryOnPetId = -1;
    /// The walking speed characters recover to.
    static inline float MoveSpeed = 0;
    static inline LevelChangeType CurrentLevelChangeType = LevelChangeType::Normal;
    /// Whether a character must come back down after rising in a wind area.
    static inline bool ChangeNeedRecover = false;

    /// From the home screen: start the level and open the HUD.
    static void StartGameByTap();
    /// After a scene load from the next or retry button, or from the heaven/hell choice not opened from
    /// home: clear the result, start the level and open the HUD.
    static void ImmediateStartGame();
    static void AddCurrentLevelCoinCount(int addCount);
    /// Coins, branch and special flag back to a fresh level; the speed from the current level's row.
    static void ClearLevelData();
    static void CheckSpecialLevel();
    /// The row of PlayerData's current level, or null (logged) when the stored index has none.
    static const LevelTemplate* CurrentLevel();

    void Awake() override;
    void Start() override;

private:
    static void ShowHome();
    static void StartWithoutHome();
};
