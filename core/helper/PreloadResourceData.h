#pragma once
// The built-in templates loaded once and shared by reference for the whole process (thrown objects,
// effects, list-item templates), the shop's cloth and pet lists, the stage-to-levels map and the
// publisher's social page links.
//
// Main thread only.
#include "platform/scene/Handle.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Node;
}

class PreloadResourceData {
public:
    PreloadResourceData() = delete;
    using Template = platform::Handle<const platform::Node>;

    // --- Preloaded templates; empty when the resource does not ship ---
    static inline Template ShootBagPrefab;
    static inline Template ShootRewardBagPrefab;
    static inline Template HeavenBagPrefab;
    static inline Template HellBagPrefab;
    static inline Template HitEffectPrefab;
    static inline Template LoveFinishedEffectPrefab;
    static inline Template EatFoodEffectPrefab;
    static inline Template GlassBoxBrokenEffectPrefab;
    static inline Template GlassWallBrokenEffectPrefab;
    static inline Template HateEmojiPrefab;
    static inline Template LoveEmojiPrefab;
    static inline Template BalloonBrokenPrefab;
    static inline Template LoveBuffEffectPrefab;
    static inline Template SkinItemPrefab;
    static inline Template PetItemPrefab;
    static inline Template LevelTipItemPrefab;
    static inline Template FlyCoinPrefab;

    /// Cloth and pet keys offered in the shop (GetWay not 0), in table order.
    static inline std::vector<int> ClothList;
    static inline std::vector<int> PetList;
    /// Stage key → its level indexes, in stage-table order; stages without levels are left out.
    static inline std::vector<std::pair<std::string, std::vector<int>>> StageDic;
    /// "Facebook", "Instagram", "YouTube", "Twitter", "Wren" → the publisher's page there.
    static bool IsInit() { return sIsInit; }

    /// Once per process: loads the templates, fills the lists and builds the stage map.
    static void InitData();
    /// Rebuilds StageDic from the stage table.
    static void LoadStageConfigData();
    /// Rows of the stage table, those without levels included.
    static int GetStageCount();
    /// The stage holding level index, or -1 past the last stage.
    static int GetCurrentStageIndexByLevelIndex(int index);
    /// The stage's icon name ("UI/StageIcon/" + name is its sprite); "" for an unknown stage.
    static std::string GetStageIconByStageIndex(int index);
    /// The levels of a stage with levels; empty (logged) for any other index.
    static std::vector<int> GetStageLevelListByStageIndex(int index);
    /// The page link of a platform; "" for a name that is not one of the five.
    static std::string GetUrlByPlatformName(std::string_view name);

private:
    static inline bool sIsInit = false;
};
