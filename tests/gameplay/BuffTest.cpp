// Buff timing at 60 frames per second: ticks every interval, none in the last frame, endless buffs, a
// reset replaying the start, and the heaven/hell player's refill.
#include "PlayFixture.h"

#include "gameplay/buff/ChangeWeight.h"
#include "gameplay/buff/LoveGrow.h"
#include "gameplay/pickup/GraduallyChangeWeight.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// Runs buffs on standing couples whose love starts at 40 and reads the result from weight, buff
// count and animator state. Walking is switched off before the game starts, so only buffs and the
// pickups a test walks into change the love.
class BuffTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
        // With no walking speed the couples stay where they are, and long waits cannot carry them
        // into the finish or a pickup.
        GameLogic::MoveSpeed = 0;
        StartGame();
        Frames(1);
    }
    // Love before and after `seconds` with a weight buff of +1 per tick.
    int TicksOver(float duration, float interval, double seconds) {
        // The result is a difference, so cases can run one after another on the same NPC without
        // resetting its love.
        const float before = npc->GetWeight();
        npc->AddBuff(std::make_unique<ChangeWeight>(*npc, duration, interval, 1.0f));
        Seconds(seconds);
        // Adding 0.5 before the cast rounds to the nearest whole tick: a float sum of 1.9999
        // counts as 2, not 1. This holds only for gains.
        return static_cast<int>(npc->GetWeight() - before + 0.5f);
    }
};

TEST_F(BuffTest, AWeightBuffTicksEveryIntervalButNeverInItsLastFrame) {
    struct Case {
        float Duration, Interval;
        int Ticks;
    };
    // Duration 3 with interval 1 ticks at 1 and 2, and the tick due at 3 falls on the end and is
    // dropped. Duration 1 ends before its first tick at 2. Duration 2.25 fits ticks at 0.5, 1, 1.5
    // and 2.
    for (const Case& c : {Case{3, 1, 2}, Case{1, 2, 0}, Case{2.25f, 0.5f, 4}}) {
        SCOPED_TRACE("duration " + std::to_string(c.Duration) + " interval " + std::to_string(c.Interval));
        // The extra 0.1 s carries the run past the end, so the count includes a wrong last tick if
        // there were one, and the buff has been removed.
        EXPECT_EQ(TicksOver(c.Duration, c.Interval, c.Duration + 0.1), c.Ticks);
        EXPECT_EQ(npc->GetBuffCount(), 0) << "removed the frame after it ran out";
    }
}

TEST_F(BuffTest, TheFirstTickComesOneIntervalAfterTheStartAndTheEndShowsTheNewLoveWalk) {
    npc->AddBuff(std::make_unique<ChangeWeight>(*npc, 3, 1, 6.0f));
    Frames(1);  // triggers take effect in the frame's animation pass
    EXPECT_EQ(StateOf(*npc), "ToLoveBuff");
    // About 0.92 s have passed with the frame above, just short of the first tick; the next wait
    // goes just past it to 1.12 s.
    Seconds(0.9);
    EXPECT_FLOAT_EQ(npc->GetWeight(), 40);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(npc->GetWeight(), 46);
    EXPECT_EQ(StateOf(*npc), "ToLoveBuff") << "no walk change while the love buff runs";
    Seconds(2);
    EXPECT_FLOAT_EQ(npc->GetWeight(), 52);
    EXPECT_EQ(npc->GetBuffCount(), 0);
    // Two ticks of 6 took the love from 40 to 52, which is index 5. Walk triggers count from one,
    // so index 5 plays To6.
    EXPECT_EQ(StateOf(*npc), "To6") << "the end walks the new love index";
}

TEST_F(BuffTest, AChangeOfZeroIsAHateBuffAndAnEndlessBuffOnlyStopsWhenCleared) {
    // A duration of -1 marks the buff as endless, and a change that is not above zero makes it the
    // LostWeight type.
    npc->AddBuff(std::make_unique<ChangeWeight>(*npc, -1, 0.5f, 0.0f));
    Frames(1);
    EXPECT_EQ(npc->BuffList[0]->GetBuffType(), BuffType::LostWeight);
    EXPECT_EQ(StateOf(*npc), "ToHateBuff");
    EXPECT_TRUE(npc->HateBuffObj->ActiveSelf());
    // Twenty seconds hold some forty intervals of 0.5 s, so the buff outlives many ticks and is
    // still there to be cleared.
    Seconds(20);
    EXPECT_EQ(npc->GetBuffCount(), 1);
    npc->ClearBuff();
    EXPECT_EQ(npc->GetBuffCount(), 0);
    EXPECT_FALSE(npc->HateBuffObj->ActiveSelf());
}

TEST_F(BuffTest, AResetReplaysTheStartAndComparesTheEndWithTheLoveAtTheReset) {
    // The list takes ownership of the buff, and the raw pointer is kept to call the reset
    // directly. It stays valid only while the buff runs, so the test must reset it before its 2 s
    // are over.
    auto* buff = new ChangeWeight(*npc, 2, 0.5f, 5.0f);
    npc->AddBuff(std::unique_ptr<BuffBase>(buff));
    Seconds(1.2);  // two ticks: 50, index 5
    EXPECT_EQ(buff->StartLoveIndex, 4);
    // Leaving the buff's state by hand makes the check below meaningful: the animator can only be
    // back in ToLoveBuff if the reset fired the trigger again.
    npc->CharacterAnimator->Play("Idle");
    buff->OnReset();
    Frames(1);
    EXPECT_EQ(buff->StartLoveIndex, 5);
    EXPECT_EQ(StateOf(*npc), "ToLoveBuff") << "the start trigger fires again";
    // The time left counts down. The reset put it back to 2 s and the single frame since took off
    // 1/60, which leaves about 1.983.
    EXPECT_NEAR(buff->CurrentDuration, 2 - 1.0 / 60, 1e-4);
}

TEST_F(BuffTest, OnAHeavenOrHellLevelThePlayerStaysInLoveAndOnlyConsumesBuffPickups) {
    // The love is lowered to 10 first, so that reaching the maximum proves a refill and not a
    // value that was already high.
    player->ChangeWeight(-30);
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, LevelChangeType::Heaven);
    EXPECT_EQ(GameLogic::CurrentLevelChangeType, LevelChangeType::Heaven);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(player->GetWeight(), ConstantDefine::MaxLove);
    player->ChangeWeight(-50);
    Seconds(0.12);
    EXPECT_FLOAT_EQ(player->GetWeight(), ConstantDefine::MaxLove) << "refilled within 0.1 s of a loss";

    auto buffAt = [](float x, float z) {
        Node* node = MakePickup("Buff", Vector3(x, 0.5f, z));
        auto* buff = node->AddComponent<GraduallyChangeWeight>();
        buff->ChangeWeightNumber = -3;
        buff->BuffType = BuffType::LostWeight;
        buff->Duration = 2;
        buff->Interval = 0.5f;
        return node;
    };
    Node* forPlayer = buffAt(-1.5f, 10);
    // The handle is taken before the walk because the pickup destroys its node, and the plain
    // pointer must not be used afterwards.
    platform::Handle<Node> consumed(forPlayer);
    WalkInto(*player, *forPlayer);
    EXPECT_FALSE(consumed);
    ASSERT_EQ(player->GetBuffCount(), 1);
    // The count of one alone would not tell which buff is running. The pickup is a LostWeight
    // buff, so a GainWeight type shows that it was consumed without being added.
    EXPECT_EQ(player->BuffList[0]->GetBuffType(), BuffType::GainWeight) << "only the refill runs";
    WalkInto(*npc, *buffAt(1.5f, 12));
    ASSERT_EQ(npc->GetBuffCount(), 1);
    EXPECT_EQ(npc->BuffList[0]->GetBuffType(), BuffType::LostWeight) << "the NPC still gains buffs";
}

TEST_F(BuffTest, TheSwitchToHeavenOrHellRemovesTheSpecialCarOnly) {
    auto love = [](const std::string& name) {
        Node* node = MakePickup("Buff", Vector3(0, 0.5f, 40));
        node->SetName(name);
        // Both nodes get the same tag, place, component and gain. Only the name differs, so the
        // name alone decides which one goes.
        node->AddComponent<GraduallyChangeWeight>()->ChangeWeightNumber = 2;
        return platform::Handle<Node>(node);
    };
    auto special = love("SpecialCar");
    auto ordinary = love("LoveCar");
    Frames(1);
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, LevelChangeType::Hell);
    // The handles are read one frame after the event, when the removal has taken effect.
    Frames(1);
    EXPECT_FALSE(special);
    EXPECT_TRUE(ordinary);
}

}  // namespace
}  // namespace playtest
