// Love index, emoji and walk of the figure; the body's blend shape and cloth nodes; dressing from the shop.
#include "PlayFixture.h"

#include "gameplay/buff/ChangeWeight.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/figure/FigureChangeHelper.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace playtest {
namespace {
using platform::Node;

// Changes the love of standing couples, or sends shop and level events, and reads back the walk
// state, the emoji nodes and the active clothes. The emoji prefabs are swapped for bare named
// nodes before the level is built, so each emoji can be recognised by its name alone.
class FigureTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        WriteResource("SceneObj/Love", R"({"name": "Love"})");
        WriteResource("SceneObj/Hate", R"({"name": "Hate"})");
        PreloadResourceData::LoveEmojiPrefab = platform::Resources::Load("SceneObj/Love");
        PreloadResourceData::HateEmojiPrefab = platform::Resources::Load("SceneObj/Hate");
        BuildLevel();
        GameLogic::MoveSpeed = 0;
        StartGame();
        Frames(1);
    }
    // The emojis shown under the couple's effect node so far, by name.
    static std::vector<std::string> Emojis(const CharacterBaseController& couple) {
        std::vector<std::string> names;
        Node* effects = couple.GetEffectNode();
        // Instances carry the suffix "(Clone)", which separates the spawned emojis from the nodes
        // that belong to the effect node itself. Children are read in order, so the newest comes
        // last.
        for (int i = 0; i < effects->ChildCount(); ++i)
            if (effects->GetChild(i)->Name().ends_with("(Clone)")) names.push_back(effects->GetChild(i)->Name());
        return names;
    }
};

TEST_F(FigureTest, CrossingALoveLevelShowsItsEmojiAndWalkAndTheLimitsHold) {
    struct Step {
        float Change;
        float Love;
        const char* Walk;
        const char* Emoji;  // "" for none
    };
    // The steps build on each other from a love of 40. The first three cross the border at 40 in
    // both directions, the next two overshoot and stop at 119 and 0, and the last goes from 0 to
    // 5, which stays in index 0 and so shows no emoji.
    const Step steps[] = {
        {-0.1f, 39.9f, "To4", "Hate(Clone)"}, {0.2f, 40.1f, "To5", "Love(Clone)"},  {-0.2f, 39.9f, "To4", "Hate(Clone)"},
        {200, 119, "To12", "Love(Clone)"},    {-200, 0, "To1", "Hate(Clone)"},      {5, 5, "To1", ""},
    };
    // Emojis from earlier steps are still there when the next one is checked, so the expected
    // number is carried along.
    std::size_t emojis = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.Change));
        npc->ChangeWeight(step.Change);
        Frames(1);
        EXPECT_NEAR(npc->GetWeight(), step.Love, 1e-4);
        EXPECT_EQ(StateOf(*npc), step.Walk);
        const auto shown = Emojis(*npc);
        if (*step.Emoji) {
            // The count goes up by exactly one even when a step jumps over many indices, as from
            // 39.9 to 119.
            ASSERT_EQ(shown.size(), ++emojis);
            EXPECT_EQ(shown.back(), step.Emoji);
        } else {
            EXPECT_EQ(shown.size(), emojis);
        }
    }
}

TEST_F(FigureTest, WhileALoveOrHateBuffRunsIndexChangesAreSilentAndTheEndShowsThem) {
    // The interval of 5 s is longer than the duration of 1 s, so this buff never ticks. It is
    // there only to be running while the love is changed from outside.
    npc->AddBuff(std::make_unique<ChangeWeight>(*npc, 1, 5, 1.0f));
    Frames(1);
    // 40 + 15 = 55 moves the index from 4 to 5 straight away; only the emoji and the walk are held
    // back.
    npc->ChangeWeight(15);
    Frames(1);
    EXPECT_EQ(npc->GetCurrentLoveIndex(), 5);
    EXPECT_TRUE(Emojis(*npc).empty());
    EXPECT_EQ(StateOf(*npc), "ToLoveBuff");
    Seconds(1.1);
    // The end compares the index at the buff's start with the current one and shows the whole
    // change as a single emoji, followed by the walk for index 5.
    EXPECT_EQ(Emojis(*npc), (std::vector<std::string>{"Love(Clone)"}));
    EXPECT_EQ(StateOf(*npc), "To6");
}

TEST_F(FigureTest, TheShopDressesThePlayerButNeverTheNpcAndHeavenOrHellFreezesThePlayer) {
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, 3);  // boy cloth, slot 3
    EXPECT_TRUE(player->Model->Find("Role_Man03")->ActiveSelf());
    EXPECT_FALSE(player->Model->Find("Role_Man01")->ActiveSelf());
    EXPECT_TRUE(npc->Model->Find("Role_Man01")->ActiveSelf()) << "the NPC keeps its own clothes";

    // From here on the player's clothes are frozen. The shop event and the direct suit change are
    // both tried, as they are separate ways to dress a couple.
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, LevelChangeType::Heaven);
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_SKIN, 1);
    player->ChangeClothBySuitId(4);
    npc->ChangeClothBySuitId(4);
    // Cloth 1 was the outfit the player wore at first, so it staying hidden shows that the shop
    // event had no effect.
    EXPECT_FALSE(player->Model->Find("Role_Man01")->ActiveSelf());
    EXPECT_FALSE(player->Model->Find("Role_Man04")->ActiveSelf());
    EXPECT_TRUE(npc->Model->Find("Role_Man04")->ActiveSelf());
}

// Tests the body helper on a bare model without a level. The skin and clothes lists are filled by
// hand, so no prefab is involved.
TEST(BodyChangeHelperTest, TheWeightDrivesBlendShapeZeroWithinItsLimitsAndClothesFollowTheList) {
    // This test has no fixture, so it clears the scene itself, once for nodes left by earlier
    // tests and once at the end for its own.
    platform::SceneManager::Shutdown();
    Node* model = Node::Create("Model");
    auto* body = model->AddComponent<BodyChangeHelper>();
    auto* mesh = Node::Create("Body", model)->AddComponent<platform::SkinnedMeshRenderer>();
    body->ChangeSkinList = {mesh};
    for (const char* name : {"Shirt", "Dress", "Hat"}) body->ClothNodeList.emplace_back(Node::Create(name, model));
    body->RefreshWeight();
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 40);
    // 40 + 75 = 115 is above what a blend shape takes, so the renderer gets 100.
    body->ChangeWeight(75);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 100);
    // Even counted from 115, a loss of 130 ends below zero, so the lower limit must hold the
    // weight at 0.
    body->ChangeWeight(-130);
    EXPECT_FLOAT_EQ(body->GetCurrentFigureWeight(), 0);
    // The numbers are zero-based positions in the node list, and their order does not matter: 2
    // and 0 show the hat and the shirt and hide the dress.
    body->ChangeCloth({2, 0});
    EXPECT_TRUE(body->ClothNodeList[0]->ActiveSelf());
    EXPECT_FALSE(body->ClothNodeList[1]->ActiveSelf());
    EXPECT_TRUE(body->ClothNodeList[2]->ActiveSelf());
    // An empty list is valid and hides all clothes, rather than leaving the last outfit on.
    body->ChangeCloth({});
    for (const auto& node : body->ClothNodeList) EXPECT_FALSE(node->ActiveSelf());
    platform::SceneManager::Shutdown();
}

}  // namespace
}  // namespace playtest
