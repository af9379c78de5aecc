/*
 * Fills process-wide static data from resource files and tables, for other code to read directly.
 * InitData does it all in one pass: it loads the templates, then derives the two shop lists, then
 * calls LoadStageConfigData for the stage map. The stage lookups by level and the level lists read
 * that map and find nothing before it is built, while the stage count, the icons and the page
 * links go straight to their table or settings.
 */
#include "core/helper/PreloadResourceData.h"

#include "base/settings/SettingReader.h"
#include "core/helper/CommonHelper.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/PetTemplate.h"
#include "core/tables/RewardSkinTemplate.h"
#include "core/tables/StageTemplate.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/scene/Node.h"

#include <array>
#include <charconv>

using platform::Log;
using platform::Resources;

namespace {

// Content arrives issue by issue: a template that does not ship yet is a warning, not an error.
PreloadResourceData::Template LoadTemplate(std::string_view path) {
    // The file is looked for first, so an absent one ends in the warning and an empty handle
    // without Load being asked for it.
    if (!Resources::FindFile(path, {".json"})) {
        Log::Warning("PreloadResourceData: \"{}\" does not ship; it stays empty", path);
        return nullptr;
    }
    return Resources::Load(path);
}

// Gives 0 for text without a leading number, so an empty piece in a level list, as in "1,,2",
// becomes level 0.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void PreloadResourceData::InitData() {
    if (sIsInit) return;
    sIsInit = true;
    // Each entry pairs the address of a static field with its path. The size must equal the number
    // of entries: with a larger one the spare entries would hold null pointers, which the loop
    // below dereferences.
    const std::array<std::pair<Template*, std::string_view>, 17> templates{{
        {&ShootBagPrefab, "SceneObj/Heart"},
        {&ShootRewardBagPrefab, "SceneObj/HandBag"},
        {&HeavenBagPrefab, "SceneObj/gold_heart"},
        {&HellBagPrefab, "SceneObj/fire_ball"},
        {&HitEffectPrefab, "Particles/Effect_Hit"},
        {&LoveFinishedEffectPrefab, "Particles/Effect_Hit_2"},
        {&EatFoodEffectPrefab, "Particles/Effect_Eat"},
        {&GlassBoxBrokenEffectPrefab, "Particles/Effect_Trap_2"},
        {&GlassWallBrokenEffectPrefab, "Particles/Ting01_T04"},
        {&HateEmojiPrefab, "Particles/Emoji_Hate"},
        {&LoveEmojiPrefab, "Particles/Emoji_Love"},
        {&BalloonBrokenPrefab, "Particles/Effect_Trap_10"},
        {&LoveBuffEffectPrefab, "Particles/buff_aixin"},
        {&SkinItemPrefab, "UI/Prefab/ShopViewItem/SkinItem"},
        {&PetItemPrefab, "UI/Prefab/ShopViewItem/PetItem"},
        {&LevelTipItemPrefab, "UI/Prefab/TapViewItem/LevelTipItem"},
        {&FlyCoinPrefab, "UI/Prefab/GameViewItem/FlyCoin"},
    }};
    for (const auto& [field, path] : templates)
        *field = LoadTemplate(path);

    ClothList.clear();
    for (const ClothTemplate& cloth : ClothTemplate::Dic())
        if (cloth.GetWay != 0) ClothList.push_back(ToInt(cloth.key));
    PetList.clear();
    for (const PetTemplate& pet : PetTemplate::Dic())
        if (pet.GetWay != 0) PetList.push_back(ToInt(pet.key));
    RewardSkinTemplate::Dic();
    LoadStageConfigData();
}

void PreloadResourceData::LoadStageConfigData() {
    // Cleared first, so a repeated call rebuilds the map instead of appending every stage a second
    // time.
    StageDic.clear();
    for (const StageTemplate& stage : StageTemplate::Dic()) {
        if (stage.Levels_AB.empty()) continue;
        std::vector<int> levels;
        for (const std::string& level : CommonHelper::ConvertToStringArray(stage.Levels_AB))
            levels.push_back(ToInt(level));
        StageDic.emplace_back(stage.key, std::move(levels));
    }
}

int PreloadResourceData::GetStageCount() {
    return StageTemplate::Dic().Count();
}

// Adds up level counts until they reach index, so it counts levels from 1 in stage order and does
// not look at the numbers listed in a stage. With stages of 3 and 4 levels, 3 falls in the first,
// 4 and 7 in the second, and 8 gives -1. An index of 0 or less falls in the first stage.
int PreloadResourceData::GetCurrentStageIndexByLevelIndex(int index) {
    std::size_t total = 0;
    for (const auto& [key, levels] : StageDic) {
        total += levels.size();
        // The cast keeps the comparison signed; against an unsigned total a negative index would
        // turn into a huge number.
        if (static_cast<long long>(total) >= index) return ToInt(key);
    }
    return -1;
}

std::string PreloadResourceData::GetStageIconByStageIndex(int index) {
    const StageTemplate* stage = StageTemplate::Tem(index);
    return stage ? stage->Icon_92 : std::string();
}

std::vector<int> PreloadResourceData::GetStageLevelListByStageIndex(int index) {
    // Keys are compared as text, so index 3 finds the key "3" but would not find "03".
    const std::string key = std::to_string(index);
    for (const auto& [stageKey, levels] : StageDic)
        if (stageKey == key) return levels;
    Log::Error("PreloadResourceData: stage {} has no levels", index);
    return {};
}

// The links are settings of the packaged settings file, so a publisher sets its own pages without a build.
std::string PreloadResourceData::GetUrlByPlatformName(std::string_view name) {
    const MOSSA::SettingAsset* settings = MOSSA::SettingReader::ScriptableObject();
    if (!settings) return "";
    // The name must match the key exactly, case included, and the first match wins.
    for (const MOSSA::keyValuePair& link : settings->SocialLinks)
        if (link.key == name) return link.value;
    return "";
}
