/*
 * Checks the shared helpers of the game core: the cycles that offer skins and pets the player
 * lacks, the preloaded stage and item lists, string splitting, notch detection, pet creation and
 * fog. The two cycles keep their position in PlayerPrefs, so the calls within one test build on
 * each other and their order matters. Tests using tables, player data or scenes run on the
 * FlowTest fixture. The plain ones have no fixture, so those that change device or render state
 * reset it themselves.
 */
#include "FlowFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/helper/CommonHelper.h"
#include "core/helper/PreloadResourceData.h"
#include "core/tables/ClothTemplate.h"
#include "core/tables/RewardSkinTemplate.h"
#include "core/tables/SuitClothTemplate.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"

#include <charconv>
#include <fstream>

using flowtest::FlowTest;
using platform::PlayerPrefs;

namespace {

using CommonHelperTest = FlowTest;

// A suit is owned through its clothes: ClothIds is a comma-separated list, and each id in it is
// added to the player. An empty piece in the list would make stoi throw.
void OwnSuit(int suitId) {
    for (const std::string& cloth :
         CommonHelper::ConvertToStringArray(SuitClothTemplate::Tem(suitId)->ClothIds))
        PlayerData::AddOwnSkin(std::stoi(cloth));
}

TEST_F(CommonHelperTest, SkinCycleReExaminesTheLastPositionOrMovesOnAndWraps) {
    PlayerData::Init();
    // The fallback -7 is not a position in the cycle, so a cursor that was never stored cannot
    // pass for a valid one.
    const auto cursor = [] { return PlayerPrefs::GetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, -7); };
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, false), 14);
    EXPECT_EQ(cursor(), 1);
    // With false as second argument the stored position is looked at again, so the same suit keeps
    // coming until it is owned. With true the search starts one further on, here at position 2.
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, false), 14);
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, true), 6);
    EXPECT_EQ(cursor(), 2);
    // The level cycle has its own cursor.
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(false, false), RewardSkinTemplate::Tem(1)->LevelSkinId);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstantDefine::LEVEL_REWARD_SKIN_INDEX), 1);

    // Moving on from position 9 wraps round to position 1, which holds suit 14.
    PlayerPrefs::SetInt(ConstantDefine::RESULT_REWARD_SKIN_INDEX, 9);
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, true), 14);
    EXPECT_EQ(cursor(), 1);

    // Owned suits and excluded clothes are skipped.
    OwnSuit(14);
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, false), 6);
    const std::string sixClothes = SuitClothTemplate::Tem(6)->ClothIds;
    std::vector<int> except;
    for (const std::string& cloth : CommonHelper::ConvertToStringArray(sixClothes))
        except.push_back(std::stoi(cloth));
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, false, except), RewardSkinTemplate::Tem(3)->ResultSkinId);
    EXPECT_EQ(cursor(), 3);

    for (const RewardSkinTemplate& row : RewardSkinTemplate::Dic())
        OwnSuit(row.ResultSkinId);
    // With nothing left to offer, the result is -1 and the cursor stays where it was.
    EXPECT_EQ(CommonHelper::GetNoOwnSkin(true, true), -1);
    EXPECT_EQ(cursor(), 3);
}

TEST_F(CommonHelperTest, PetCycleStartsAfterTheStoredPosition) {
    PlayerData::Init();
    // Unlike the skin cycle, each call moves on, so two calls in a row give different pets.
    // Positions 1 to 4 hold pets 4, 3, 2 and 1.
    EXPECT_EQ(CommonHelper::GetNoOwnPet(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstantDefine::LEVEL_PET_INDEX), 1);
    EXPECT_EQ(CommonHelper::GetNoOwnPet(), 3);
    EXPECT_EQ(CommonHelper::GetNoOwnPet({2}), 1);  // position 3 (pet 2) is excluded
    EXPECT_EQ(PlayerPrefs::GetInt(ConstantDefine::LEVEL_PET_INDEX), 4);
    for (int pet = 1; pet <= 8; ++pet)
        PlayerData::AddOwnPet(pet);
    EXPECT_EQ(CommonHelper::GetNoOwnPet(), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(ConstantDefine::LEVEL_PET_INDEX), 4);
}

TEST_F(CommonHelperTest, StageMapListsAndLinks) {
    PreloadResourceData::InitData();
    EXPECT_EQ(PreloadResourceData::GetStageCount(), 48);
    EXPECT_EQ(PreloadResourceData::StageDic.size(), 40u);
    // A stage has six levels, so the stage is (level - 1) / 6 + 1: level 6 gives 1, level 7 gives
    // 2 and level 240 gives 40. Level 241 lies past the last mapped stage and gives -1.
    for (auto [level, stage] : {std::pair{1, 1}, {6, 1}, {7, 2}, {240, 40}, {241, -1}})
        EXPECT_EQ(PreloadResourceData::GetCurrentStageIndexByLevelIndex(level), stage) << level;
    EXPECT_EQ(PreloadResourceData::GetStageLevelListByStageIndex(2), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    // The ids have gaps (4, 5, 11, 12 and 23 to 26 are absent), so code must walk this list and
    // not count from 1 to 28.
    EXPECT_EQ(PreloadResourceData::ClothList,
              (std::vector<int>{1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28}));
    EXPECT_EQ(PreloadResourceData::PetList, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(PreloadResourceData::GetUrlByPlatformName("Instagram").starts_with("https://"));
    for (const char* name : {"Facebook", "YouTube", "Twitter", "Wren"})
        EXPECT_FALSE(PreloadResourceData::GetUrlByPlatformName(name).empty()) << name;
    // Names are matched with their exact case, and an unknown name gives an empty string.
    EXPECT_EQ(PreloadResourceData::GetUrlByPlatformName("instagram"), "");
    EXPECT_EQ(PreloadResourceData::GetUrlByPlatformName("TikTok"), "");
}

TEST(CommonHelperPlainTest, ConvertToStringArrayKeepsEmptyPieces) {
    // Empty input gives no pieces at all, not one empty piece, so loops over an empty id list do
    // nothing.
    EXPECT_TRUE(CommonHelper::ConvertToStringArray("").empty());
    EXPECT_EQ(CommonHelper::ConvertToStringArray("1,,2"), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(CommonHelper::ConvertToStringArray(","), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(CommonHelper::ConvertToStringArray("27"), (std::vector<std::string>{"27"}));
}

TEST(CommonHelperPlainTest, NotchScreensAreLongerThanNineteenToTen) {
    // The longer side is divided by the shorter, so turning the screen changes nothing: 2340 /
    // 1080 is about 2.17 either way. 1900 / 1000 is exactly 1.9 and does not count, so the limit
    // itself is excluded.
    for (auto [width, height, notch] :
         {std::tuple{540, 960, false}, {1080, 2340, true}, {1000, 1900, false}, {2340, 1080, true}}) {
        platform::Device::SetScreenSize(width, height);
        EXPECT_EQ(CommonHelper::IsNotchScreen(), notch) << width << "x" << height;
    }
    platform::Device::Reset();
}

TEST_F(CommonHelperTest, CreatePetReplacesTheShownPetAndPutsAUiPetOnTheUiLayer) {
    PlayerData::Init();
    std::filesystem::create_directories(platform::Paths::ResourceFolder() / "Pet");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before CreatePet loads it. Its position of 1, 2, 3 is there to show that the pet is moved to
    // the origin of its holder.
    std::ofstream(platform::Paths::ResourceFolder() / "Pet/canima01.json")
        << R"({"name": "canima01", "position": [1, 2, 3], "components": [{"type": "SphereCollider"}],
              "children": [{"name": "Model", "children": [{"name": "Body"}]}, {"name": "Shadow"}, {"name": "Extra"}]})";
    platform::Node* holder = platform::Node::Create("Holder");
    ASSERT_NE(CommonHelper::CreatePet(3, holder, false), nullptr);
    platform::Node* pet = CommonHelper::CreatePet(3, holder, true);
    ASSERT_NE(pet, nullptr);
    // The replaced pet leaves the holder when the frame runs, so the child count is checked
    // afterwards.
    Frames(1);
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0), pet);
    EXPECT_EQ(pet->LocalPosition(), platform::Vector3::Zero());
    EXPECT_FLOAT_EQ(pet->LocalScale().y, 1.875f);
    EXPECT_EQ(pet->Layer(), 5);
    // Layer 5 goes to the pet, to its first child with the node below it, and to its second child.
    // The third child keeps layer 0, so the change does not spread over the whole tree.
    EXPECT_EQ(pet->GetChild(0)->Layer(), 5);
    EXPECT_EQ(pet->GetChild(0)->GetChild(0)->Layer(), 5);
    EXPECT_EQ(pet->GetChild(1)->Layer(), 5);
    EXPECT_EQ(pet->GetChild(2)->Layer(), 0);
    EXPECT_FALSE(pet->GetComponent<platform::Collider>()->Enabled());

    platform::LogCapture log;
    EXPECT_EQ(CommonHelper::CreatePet(99, holder, true), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no pet 99"));
}

TEST(CommonHelperPlainTest, FogGoesThroughOnePlace) {
    // The settings are static and outlive the test, so they are reset before and after. After the
    // reset, SetFog alone has to switch the fog on as well as set its colour and distances.
    platform::RenderSettings::Reset();
    CommonHelper::SetFog(ConstantDefine::HellFogColor, 10, 80);
    EXPECT_TRUE(platform::RenderSettings::Fog) << "a level without fog of its own still gets it";
    EXPECT_EQ(platform::RenderSettings::FogColor, ConstantDefine::HellFogColor);
    EXPECT_FLOAT_EQ(platform::RenderSettings::FogStartDistance, 10);
    EXPECT_FLOAT_EQ(platform::RenderSettings::FogEndDistance, 80);
    platform::RenderSettings::Reset();
}

}  // namespace
