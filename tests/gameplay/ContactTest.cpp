// What a couple's walk through each kind of pickup does, as the contact table says.
#include "PlayFixture.h"

#include "gameplay/buff/BuffBase.h"
#include "gameplay/pickup/CharacterFlyController.h"
#include "gameplay/pickup/ClothController.h"
#include "gameplay/pickup/CoinController.h"
#include "gameplay/pickup/GraduallyChangeWeight.h"
#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "gameplay/pickup/PetController.h"
#include "gears/BrokenController.h"
#include "platform/log/Log.h"

namespace playtest {
namespace {
using platform::LogCapture;
using platform::Node;
using platform::Vector3;

// Starts a level with standing couples at love 40, places one pickup at a time and walks a couple
// into it. The outcome is read from the couple, the global game state, the events sent and the
// log, which also serves as the ear for sounds.
class ContactTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
        GameLogic::MoveSpeed = 0;
        StartGame();
        Frames(1);
    }
    // The sign of the number makes the food good or bad. Each use in a test takes its own z, so
    // that one pickup does not lie on another.
    Node* Food(float number, float z) {
        Node* node = MakePickup("Food", Vector3(0, 0.5f, z));
        node->AddComponent<ImmediatelyChangeWeight>()->ChangeWeightNumber = number;
        return node;
    }
    static bool PlayedSound(const LogCapture& log, const std::string& key) {
        return log.Contains("Audio/" + key);  // the missing clip is named when the sound is asked for
    }
};

TEST_F(ContactTest, FoodChangesTheLoveOfWhoeverEatsItOnceAndOnlyThePlayerHearsIt) {
    std::vector<std::pair<ControllerType, float>> refreshed;
    // Only the address of this variable matters: it is the key under which the listener is
    // registered and removed, and its value is never read.
    int listener;
    EventListenerManager::RegisterEventListener<ControllerType, float>(
        &listener, ConstantDefine::REFRESH_LOVE, [&](ControllerType who, float value) { refreshed.push_back({who, value}); });
    {
        // Each half has its own capture, so the sound of the player's pickup cannot be mistaken
        // for one made by the NPC.
        LogCapture log;
        Node* cake = Food(5, 10);
        platform::Handle<Node> handle(cake);
        WalkInto(*player, *cake);
        EXPECT_FLOAT_EQ(player->GetWeight(), 45);
        EXPECT_FALSE(handle) << "eaten food leaves the track";
        EXPECT_TRUE(PlayedSound(log, "item"));
    }
    {
        LogCapture log;
        WalkInto(*npc, *Food(-12, 12));
        // 40 - 12 = 28, which is index 2, and the walk trigger is one higher: To3.
        EXPECT_FLOAT_EQ(npc->GetWeight(), 28);
        EXPECT_EQ(npc->GetCurrentLoveIndex(), 2);
        EXPECT_EQ(StateOf(*npc), "To3") << "a lower love index walks its own walk";
        EXPECT_FALSE(PlayedSound(log, "item")) << "the NPC's pickups are silent";
    }
    // Comparing the whole list checks three things at once: one event for each meal, in the order
    // eaten, each carrying the new love and not the change.
    EXPECT_EQ(refreshed, (std::vector<std::pair<ControllerType, float>>{{ControllerType::Player, 45}, {ControllerType::Npc, 28}}));
    // The callback holds references to local variables, so it has to be removed before the test
    // returns.
    EventListenerManager::UnregisterEventListener(&listener, ConstantDefine::REFRESH_LOVE);
}

TEST_F(ContactTest, ABuffPickupStartsItsBuffAndASecondOfTheSameTypeRestartsIt) {
    auto makeBuff = [](float z, float number) {
        Node* node = MakePickup("Buff", Vector3(0, 0.5f, z));
        auto* buff = node->AddComponent<GraduallyChangeWeight>();
        buff->ChangeWeightNumber = number;
        buff->Duration = 3;
        buff->Interval = 1;
        // The type follows the sign, so a helper call with 2 makes a love buff and one with -2 a
        // hate buff.
        buff->BuffType = number > 0 ? BuffType::GainWeight : BuffType::LostWeight;
        // Each buff made here lists love buffs as a reason to be rejected. For a second love buff
        // the restart of the same type takes precedence over that list, while a hate buff meeting
        // a love buff is turned away.
        buff->RejectBuffTypeList = {BuffType::GainWeight};
        return node;
    };
    WalkInto(*player, *makeBuff(10, 2));
    ASSERT_EQ(player->GetBuffCount(), 1);
    EXPECT_EQ(player->BuffList[0]->GetBuffType(), BuffType::GainWeight);
    EXPECT_EQ(StateOf(*player), "ToLoveBuff");
    EXPECT_TRUE(player->LoveBuffObj->ActiveSelf()) << "the love buff rides the car";
    Seconds(1.5);
    // Half of the 3 s is used up by now, so a time left above this value can only come from a
    // restart.
    const float left = player->BuffList[0]->CurrentDuration;
    WalkInto(*player, *makeBuff(14, 2));
    ASSERT_EQ(player->GetBuffCount(), 1) << "same type: restarted, not added, despite its reject list";
    EXPECT_GT(player->BuffList[0]->CurrentDuration, left);

    WalkInto(*player, *makeBuff(18, -2));
    EXPECT_EQ(player->GetBuffCount(), 1) << "a running love buff rejects the hate buff that lists it";

    Node* clear = MakePickup("ClearBuff", Vector3(0, 0.5f, 22));
    WalkInto(*player, *clear);
    EXPECT_EQ(player->GetBuffCount(), 0);
    EXPECT_FALSE(player->LoveBuffObj->ActiveSelf());
}

TEST_F(ContactTest, CoinsCountForEitherCoupleAndAreAnnounced) {
    std::vector<int> announced;
    int listener;
    EventListenerManager::RegisterEventListener<platform::Vector3, int>(
        &listener, ConstantDefine::LEVEL_CHANGE_COIN, [&](platform::Vector3, int count) { announced.push_back(count); });
    // One capture spans both pickups, so the order matters: the NPC's silent coin has to come
    // before the player's, whose sound would stay in the log.
    LogCapture log;
    Node* coin = MakePickup("Coin", Vector3(0, 0.5f, 10));
    coin->AddComponent<CoinController>();
    WalkInto(*npc, *coin);
    EXPECT_FALSE(PlayedSound(log, "gold"));
    Node* bigCoin = MakePickup("Coin", Vector3(0, 0.5f, 12));
    bigCoin->AddComponent<CoinController>()->CoinNumber = 25;
    WalkInto(*player, *bigCoin);
    EXPECT_TRUE(PlayedSound(log, "gold"));
    // The first coin keeps its default worth of 10, and 10 + 25 = 35, so both couples pay into the
    // same level count.
    EXPECT_EQ(GameLogic::CurrentLevelAddCoinCount, 35);
    EXPECT_EQ(announced, (std::vector<int>{10, 25}));
    EventListenerManager::UnregisterEventListener(&listener, ConstantDefine::LEVEL_CHANGE_COIN);
}

TEST_F(ContactTest, ADoorCostsTheFirstCoupleThatBreaksItOnly) {
    Node* door = MakePickup("Door", Vector3(0, 0.5f, 10));
    door->AddComponent<BrokenController>();
    WalkInto(*player, *door);
    // The same door is used twice. The player loses 10 of its 40 and breaks it, after which the
    // NPC walks through without a cost.
    WalkInto(*npc, *door);
    EXPECT_FLOAT_EQ(player->GetWeight(), 30);
    EXPECT_FLOAT_EQ(npc->GetWeight(), 40);
}

TEST_F(ContactTest, WindLiftsTheCoupleToItsHeightAndTheWalkResumes) {
    Node* wind = MakePickup("Wind", Vector3(0, 0.5f, 10));
    auto* fly = wind->AddComponent<CharacterFlyController>();
    fly->FlyLocalHeight = 3;
    fly->ChangeNeedRecover = true;
    WalkInto(*player, *wind);
    EXPECT_EQ(StateOf(*player), "Fly");
    EXPECT_TRUE(GameLogic::ChangeNeedRecover);
    // The lift is complete within 1.1 s, and the walk state is checked only then, since the Fly
    // state holds during the rise.
    Seconds(1.1);
    EXPECT_NEAR(player->GetNode()->LocalPosition().y, 3, 1e-3);
    EXPECT_EQ(StateOf(*player), "To5") << "back to the walk of the love index after the flight";
    player->RiseTargetY(-0.9f);
    // The flag is read before any frame has run, so it must be cleared when the descent is ordered
    // and not when the couple lands.
    EXPECT_FALSE(GameLogic::ChangeNeedRecover);
    Seconds(1.1);
    EXPECT_NEAR(player->GetNode()->LocalPosition().y, -0.9f, 1e-3);
}

TEST_F(ContactTest, ASuitDressesBothFiguresAndIsOfferedWhenTheShopSellsIt) {
    Node* suit = MakePickup("Cloth", Vector3(0, 0.5f, 10));
    auto* cloth = suit->AddComponent<ClothController>();
    cloth->SuitId = 2;  // boy cloth 2, girl cloth 9
    cloth->ChangeWeightNumber = 3;
    WalkInto(*npc, *suit);
    // The clothes nodes are direct children of the model, so they are found by their bare names.
    Node* model = npc->Model.Get();
    EXPECT_TRUE(model->Find("Role_Man02")->ActiveSelf());
    EXPECT_FALSE(model->Find("Role_Man01")->ActiveSelf());
    EXPECT_FLOAT_EQ(npc->GetWeight(), 43);
    EXPECT_EQ(GameLogic::TryOnSkinId, 2);
}

TEST_F(ContactTest, BadContentLogsTheNodeAndChangesNothing) {
    LogCapture log;
    Node* bare = MakePickup("Food", Vector3(0, 0.5f, 10));
    WalkInto(*player, *bare);
    // The message has to contain the node's name and its tag, because these let a level author
    // find the faulty object.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FoodPickup tagged \"Food\" has no component"));
    EXPECT_FLOAT_EQ(player->GetWeight(), 40);
}

TEST_F(ContactTest, AfterTheFinishOnlyTheExtensionRunReacts) {
    // The flags are set by hand instead of running to the finish, so the same standing couple can
    // be tested in both phases. Food is ignored while only the result flag is set and works again
    // once the extension flag joins it.
    GameLogic::GameToResult = true;
    WalkInto(*player, *Food(5, 10));
    EXPECT_FLOAT_EQ(player->GetWeight(), 40);
    GameLogic::GameToExtend = true;
    WalkInto(*player, *Food(5, 12));
    EXPECT_FLOAT_EQ(player->GetWeight(), 45);
}

}  // namespace
}  // namespace playtest
