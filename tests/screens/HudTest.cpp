/*
 * Drives the in-game HUD and the coin counter through the same events the game sends, then reads
 * the resulting nodes, texts and stored balance. A typical test opens the window, sends an event,
 * lets simulated time pass with Seconds or Frames, and checks both the moment before an animation
 * ends and the moment after. GameView only displays coins picked up during play, while CoinView's
 * event changes the stored balance at once. Tests that loop close all windows and run a frame
 * before opening the next one.
 */
#include "ScreenFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/define/ControllerType.h"
#include "core/event/EventListenerManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CoinView.h"
#include "screens/GameView.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace screenstest {
namespace {

class HudTest : public ScreenTest {};

// Also on a short screen, where the HUD is drawn smaller: the bar's ends are measured as drawn.
TEST_F(HudTest, LoveBarsFollowTheValueBeyondTheirEnds) {
    for (auto [width, height] : {std::pair{540, 960}, {960, 1280}}) {
        platform::Device::SetScreenSize(width, height);
        GameView* hud = UIManager::OpenWindow<GameView>();
        ASSERT_TRUE(hud);
        platform::Node* line = Ui("GameView/LoveProgressNode/PlayerLoveProgress/Line");
        platform::Node* low = Ui("GameView/LoveProgressNode/PlayerLoveProgress/Progress/LowPoint");
        platform::Node* high = Ui("GameView/LoveProgressNode/PlayerLoveProgress/Progress/HighPoint");
        ASSERT_GT(hud->PlayerMaxDistance, 0);
        for (float love : {0.0f, 59.5f, 119.0f, 150.0f}) {
            // The events arrive while the bars are still hidden, and the line has to move all the
            // same; the bars show only after the 0.35 seconds further down.
            EventListenerManager::SendEvent(ConstantDefine::REFRESH_LOVE, ControllerType::Player, love);
            // The expected height is the low point plus the value's share of PlayerMaxDistance,
            // without clamping: half of MaxLove lands halfway, and 150 lands above the high point.
            const float expected =
                low->Position().y + love / ConstantDefine::MaxLove * hud->PlayerMaxDistance;
            EXPECT_NEAR(line->Position().y, expected, 0.01f) << love;
            // The comparison is exact, so the list of values has to contain MaxLove itself or the
            // check against the high point never runs.
            if (love == ConstantDefine::MaxLove) {
                EXPECT_NEAR(line->Position().y, high->Position().y, 0.01f);
            }
        }
        EXPECT_GT(line->Position().y, high->Position().y);  // above the maximum: above the top
        EXPECT_FALSE(Shown("GameView/LoveProgressNode"));
        Seconds(0.35);
        EXPECT_TRUE(Shown("GameView/LoveProgressNode"));
        UIManager::CloseAllWindows(true);
        Frames(1);
    }
}

TEST_F(HudTest, SkipShowsAfterEightSecondsOfPlayButNotDuringTheGuide) {
    GameView* hud = UIManager::OpenWindow<GameView>();
    GuideController::RunningGuide = true;
    // Six seconds of guide plus 7.9 of play make 13.9, well past eight, so the button staying
    // hidden shows that guide time is not counted.
    Seconds(6);
    GuideController::RunningGuide = false;
    Seconds(7.9);
    EXPECT_FALSE(hud->IsShowSkip);
    platform::Time::SetTimeScale(0);  // paused play does not count
    Seconds(1);
    platform::Time::SetTimeScale(1);
    EXPECT_FALSE(Shown("GameView/Skip"));
    // 7.9 + 0.2 = 8.1 seconds of counted play. Had the paused second counted, the total would have
    // been 8.9 before this step and the button already up.
    Seconds(0.2);
    EXPECT_TRUE(Shown("GameView/Skip"));
    // Once the level has its result, the skip asks for nothing.
    GameLogic::GameToResult = true;
    // The click itself succeeds, as the button is still shown at this moment. What must not follow
    // is a video request or a stopped clock.
    ASSERT_TRUE(Click("GameView/Skip"));
    EXPECT_EQ(AdsManager::PendingRewardedRequests(), 0);
    EXPECT_EQ(platform::Time::TimeScale(), 1);
    Seconds(0.1);
    EXPECT_FALSE(Shown("GameView/Skip")) << "a dead button does not show through the result screens";
}

// A finish line keeps its full size on a phone: the bubble grows to it (wrapping inside a bound that
// keeps the couple's two bubbles apart) instead of shrinking the text into the smallest box.
TEST_F(HudTest, SpeechBubblesGrowToTheirLineUpToABound) {
    platform::Device::SetScreenSize(540, 960);
    for (const char* line : {"OH GOD, I GOT A CRASH.\nWILL YOU GO ON A DATE WITH ME?",
                             "A NEW ROMANCE JOURNEY IS WAITING FOR US!", "HI"}) {
        UIManager::OpenWindow<GameView>();
        // The first text is the one that reaches GirlDialog, the bubble measured here; the second
        // is left empty.
        EventListenerManager::SendEvent(ConstantDefine::SHOW_DIALOG, platform::Vector3(0, 0, 0),
                                        platform::Vector3(0, 0, 0), std::string(line), std::string());
        Seconds(0.6);
        platform::Node* bubble = Ui("GameView/Dialog/GirlDialog");
        auto* text = Ui("GameView/Dialog/GirlDialog/Text")->GetComponent<platform::Text>();
        const platform::Vector2 size = bubble->GetComponent<platform::RectTransform>()->GetRect().Size();
        // Equal sizes mean that the text was not shrunk to fit. The short "HI" tests the lower
        // bounds on the bubble, the long lines the upper one.
        EXPECT_EQ(text->EffectiveFontSize(), text->FontSize) << line;
        EXPECT_LE(size.x, GameView::BubbleMaxWidth) << line;
        EXPECT_GE(size.x, 260) << line;  // the layout's size is the smallest
        EXPECT_GE(size.y, 120) << line;
        UIManager::CloseAllWindows(true);
        Frames(1);
    }
}

TEST_F(HudTest, CoinsPickedUpFlyToTheCounterWithoutTouchingTheBalance) {
    PlayerData::SetCoinCount(100);
    GameView* hud = UIManager::OpenWindow<GameView>();
    platform::Node* flyNode = Ui("GameView/CoinNode/CoinFlyNode");
    const platform::Vector3 counter = Ui("GameView/CoinNode/Icon")->Position();
    // Collects the coins in flight: a landed coin is deactivated but stays a child of the node, so
    // pointers taken earlier remain usable and can be compared with later flights.
    auto flying = [&] {
        std::vector<platform::Node*> active;
        for (int i = 0; i < flyNode->ChildCount(); ++i)
            if (flyNode->GetChild(i)->ActiveSelf()) active.push_back(flyNode->GetChild(i));
        return active;
    };
    auto pickUp = [](int coins) {
        EventListenerManager::SendEvent(ConstantDefine::LEVEL_CHANGE_COIN, platform::Vector3(0, 0, 0), coins);
    };
    // One coin flies per pickup, whatever its worth: 10 and 5 give two coins, and the HUD goes
    // from 100 to 115.
    pickUp(10);
    pickUp(5);
    ASSERT_EQ(flying().size(), 2u);
    std::vector<platform::Node*> first = flying();
    Seconds(0.6);
    EXPECT_EQ(hud->CurrentCoinCount, 115);
    EXPECT_EQ(PlayerData::CoinCount(), 100);
    EXPECT_TRUE(flying().empty()) << "landed coins are hidden";
    for (platform::Node* coin : first)
        EXPECT_LT((coin->Position() - counter).Magnitude(), 0.01f) << "each coin flew to the counter";

    // Later pickups fly the same coins again, from where they were picked up.
    for (int round = 0; round < 3; ++round) {
        // One pickup at a time, each landing before the next, so a free coin is there to reuse. It
        // must start away from the counter, where its last flight left it.
        pickUp(1);
        ASSERT_EQ(flying().size(), 1u);
        EXPECT_NE(std::find(first.begin(), first.end(), flying().front()), first.end());
        EXPECT_GT((flying().front()->Position() - counter).Magnitude(), 1.0f);
        Seconds(0.6);
        EXPECT_TRUE(flying().empty());
    }
    // 115 plus three single coins; the display keeps adding up across reused coins.
    EXPECT_EQ(hud->CurrentCoinCount, 118);
    EXPECT_EQ(flyNode->ChildCount(), 2) << "no coin built beyond the two that flew at once";
}

TEST_F(HudTest, TheCoinCounterStoresAtOnceAndBurstsEvenForNothing) {
    PlayerData::SetCoinCount(50);
    UIManager::OpenWindow<CoinView>();
    platform::Node* pool = Ui("CoinView/CoinFlyNode");
    ASSERT_GT(pool->ChildCount(), 0);
    for (int add : {0, 30}) {
        const int before = PlayerData::CoinCount();
        EventListenerManager::SendEvent(ConstantDefine::COIN_ADD, add, platform::Vector3(100, 100, 0));
        // Checked before any simulated time passes: the balance must not wait for the burst to
        // land.
        EXPECT_EQ(PlayerData::CoinCount(), before + add);
        Seconds(0.12);
        EXPECT_TRUE(pool->GetChild(0)->ActiveSelf()) << add;
        // The coins of the burst follow one another, so the wait grows with the pool's size, with
        // 0.4 seconds left for the last one to finish.
        Seconds(0.1 * pool->ChildCount() + 0.4);
        for (int i = 0; i < pool->ChildCount(); ++i)
            EXPECT_FALSE(pool->GetChild(i)->ActiveSelf()) << i;
    }
    EXPECT_EQ(Ui("CoinView/CoinNode/Frame/Text")->GetComponent<platform::Text>()->GetText(), "80");
}

}  // namespace
}  // namespace screenstest
