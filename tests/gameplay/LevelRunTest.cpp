// A whole fixture level from START_GAME to its result screen, played with taps while recording, then
// replayed on a fresh copy of the level: both runs end with the same values, outcome and coins.
#include "PlayFixture.h"

#include "gameplay/pickup/CoinController.h"
#include "gameplay/pickup/GraduallyChangeWeight.h"
#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "gears/NoncentralBaseController.h"
#include "platform/input/InputRecording.h"
#include "platform/random/Random.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// The defaulted comparison checks the floats exactly, with no tolerance, so a replay that drifts
// by the smallest amount fails.
struct Outcome {
    float PlayerWeight, NpcWeight;
    int Coins;
    std::vector<std::string> Screens;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

class LevelRunTest : public PlayFixture {
protected:
    // Food and coins on both lanes, a love buff for the NPC and two gears for the couples to fight over.
    void BuildTrack() {
        // The seed is set before the level is built, so both runs start from the same random
        // sequence, construction included.
        platform::Random::InitState(7);
        BuildLevel();
        // Food rows lie at z 4, 8 and so on to 24, alternating +9 and -6, which adds up to +9 per
        // lane. Coins lie between them on the player's lane, from z 6 to 26.
        for (int i = 0; i < 6; ++i) {
            for (float x : {-1.5f, 1.5f}) {
                Node* food = MakePickup("Food", Vector3(x, 0.5f, 4.0f + 4 * i));
                food->AddComponent<ImmediatelyChangeWeight>()->ChangeWeightNumber = (i % 2 ? -6.0f : 9.0f);
            }
            MakePickup("Coin", Vector3(-1.5f, 0.5f, 6.0f + 4 * i))->AddComponent<CoinController>();
        }
        Node* buff = MakePickup("Buff", Vector3(1.5f, 0.5f, 9));
        auto* love = buff->AddComponent<GraduallyChangeWeight>();
        love->ChangeWeightNumber = 3;
        love->Duration = 2;
        love->Interval = 0.5f;
        // The player's gear must come first, since Play aims at gears[0].
        for (auto [stand, z] : {std::pair{MarkStand::Player, 14.0f}, {MarkStand::Npc, 20.0f}}) {
            Node* root = Node::Create("GearRoot");
            root->SetPosition(Vector3(stand == MarkStand::Player ? -1.5f : 1.5f, 0, z));
            Node* node = Node::Create("Gear", root);
            node->SetLocalPosition(Vector3(0, 1.2f, 0));
            node->SetLayer(9);
            node->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1.2f, 1.2f, 0.3f));
            auto* gear = node->AddComponent<NoncentralBaseController>();
            gear->GearType = GearType::Door;
            gear->Stand = stand;
            gear->State = MarkState::Beneficial;
            gears.emplace_back(node);
        }
        UIManager::OpenWindow("GameView");
        StartGame();
    }
    // Both runs last the same 840 frames whatever happens in them, so their outcomes are taken at
    // the same moment. Without tapping, the input has to come from the replay.
    Outcome Play(bool tapping) {
        for (int frame = 0; frame < 60 * 14; ++frame) {
            // Taps fall on frames 20, 65, 110 and so on, and end once the handle to the first gear
            // is empty.
            if (tapping && frame % 45 == 20 && gears[0]) {
                auto* camera = player->MainCamera->GetComponent<platform::Camera>();
                const Vector3 screen = camera->WorldToScreenPoint(gears[0]->Position());
                // The camera measures y from the bottom of the screen and pointer events from the
                // top, hence the flip.
                const float y = static_cast<float>(platform::Device::ScreenHeight()) - screen.y;
                platform::Input::Feed({platform::PointerEvent::Kind::Press, screen.x, y});
                platform::Input::Feed({platform::PointerEvent::Kind::Release, screen.x, y});
            }
            Frames(1);
        }
        std::vector<std::string> screens;
        for (const std::string& name : Opened())
            if (name != "GameView") screens.push_back(name);
        return {player->GetWeight(), npc->GetWeight(), GameLogic::CurrentLevelAddCoinCount, screens};
    }
    std::vector<platform::Handle<Node>> gears;
};

TEST_F(LevelRunTest, ARecordedLevelReplaysToTheSameValuesOutcomeAndCoins) {
    BuildTrack();
    // Recording and replay both start right after BuildTrack, so their frames line up.
    platform::InputRecording::StartRecording();
    const Outcome live = Play(true);
    const auto recorded = platform::InputRecording::Recorded();
    platform::InputRecording::Stop();
    EXPECT_FALSE(recorded.empty());
    ASSERT_EQ(live.Screens.size(), 1u) << "the level reached its result screen";
    EXPECT_TRUE(GameLogic::GameToResult);
    EXPECT_EQ(live.Coins, 60);

    // The fixture is cycled by hand to get a fresh world. The second SetUp is paired with the
    // TearDown that googletest runs after the test.
    TearDown();
    SetUp();
    // BuildTrack appends, so without this gears[0] would still refer to the first run's gear.
    gears.clear();
    BuildTrack();
    platform::InputRecording::StartReplay(recorded);
    const Outcome replayed = Play(false);
    EXPECT_TRUE(platform::InputRecording::ReplayFinished());
    platform::InputRecording::Stop();
    EXPECT_EQ(replayed, live);
}

}  // namespace
}  // namespace playtest
