/*
 * Checks what a finished level does to the player's stored progress, and how the win and loss
 * screens lead on. Opening SuccessView already credits the level's coins, advances the level and
 * fills the skin bar; its video only adds to that. FailedView either retries the same level when
 * its countdown ends or, after a skip video, hands over to SuccessView. Tests set the stored
 * values and GameLogic's coin count before opening a screen, because the opening uses them. Videos
 * stop the clock, so the time scale is checked after they end.
 */
#include "ScreenFixture.h"

#include "core/define/Common.h"
#include "core/helper/CommonHelper.h"
#include "screens/FailedView.h"
#include "screens/GameView.h"
#include "screens/SkinRewardView.h"
#include "screens/SuccessView.h"

#include <any>
#include <vector>

namespace screenstest {
namespace {

using Level = Common::LevelEndType;

class ResultScreensTest : public ScreenTest {};

TEST_F(ResultScreensTest, WinCreditsTheLevelsCoinsOnceAndAdvances) {
    PlayerData::SetCurrentLevelIndex(2);
    PlayerData::SetCoinCount(100);
    GameLogic::CurrentLevelAddCoinCount = 40;
    SuccessView* view = UIManager::OpenWindow<SuccessView>(-1, {Level::Win});
    ASSERT_TRUE(view);
    // A second open of the open window (a double tap on skip, a second clip) changes nothing.
    UIManager::OpenWindow<SuccessView>(-1, {Level::Level_Skip});
    Seconds(1.2);
    // 100 + 40, once: the second open would have made it 180, and the level 4.
    EXPECT_EQ(PlayerData::CoinCount(), 140);
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 3);
    EXPECT_EQ(PlayerData::CurrentSkinProgress(), 25);  // level 2's factor
    // The stored level has moved on to 3, so the view keeps the number of the level just played.
    EXPECT_EQ(view->LastLevelIndex, 2);
    EXPECT_FALSE(view->IsGrowSkin);
    EXPECT_TRUE(UIManager::GetWindow("CoinView"));
}

TEST_F(ResultScreensTest, AFullSkinBarStoresZeroAndOffersTheSuit) {
    PlayerData::SetCurrentLevelIndex(1);  // +40
    PlayerData::SetCurrentSkinProgress(95);
    // Asked before the screen opens, to have the expected suit at hand. A result of 0 or less
    // would leave nothing to compare the offer with.
    const int suit = CommonHelper::GetNoOwnSkin(true, false);
    ASSERT_GT(suit, 0);
    UIManager::OpenWindow<SuccessView>(-1, {Level::Win});
    // 95 + 40 = 135 overfills the bar; the stored value becomes 0 and the surplus 35 is dropped.
    // It is stored at once, while the offer waits for the bar's animation.
    EXPECT_EQ(PlayerData::CurrentSkinProgress(), 0);
    EXPECT_FALSE(UIManager::GetWindow<SkinRewardView>());  // only once the bar has grown
    Seconds(1.1);
    SkinRewardView* offer = UIManager::GetWindow<SkinRewardView>();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->CurrentId, suit);
    EXPECT_FALSE(offer->IsTryOn);
}

TEST_F(ResultScreensTest, TheArrowsSegmentPicksTheMultiplier) {
    const std::vector<float> points{0, 10, 20, 30, 40, 50};
    struct Case {
        float Arrow;
        int Expected;
    };
    // A boundary belongs to the segment on its left; outside the scale the last value stays.
    for (const Case& test : {Case{5, 2}, Case{10, 2}, Case{10.5f, 3}, Case{25, 5}, Case{35, 3}, Case{50, 2},
                             Case{0, 7}, Case{51, 7}})
        EXPECT_EQ(SuccessView::MultiplierAt(points, test.Arrow, 7), test.Expected) << test.Arrow;
}

TEST_F(ResultScreensTest, AVideoMultipliesTheCoinsExactlyOnce) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        // The previous round's screen has to be gone first, since opening a window that is already
        // open pays nothing.
        UIManager::CloseAllWindows(true);
        Frames(2);
        PlayerData::SetCoinCount(0);
        GameLogic::CurrentLevelAddCoinCount = 30;
        SuccessView* view = UIManager::OpenWindow<SuccessView>(-1, {Level::Win});
        Seconds(1.2);  // the skin bar has grown
        ASSERT_TRUE(Click("SuccessView/RewardBtn"));
        const int multiply = view->CoinMultiply;
        EXPECT_GE(multiply, 2);
        FinishVideo(watched);
        // The 30 coins were paid on opening, so the video adds only the rest: with a multiplier of
        // 3 the balance ends at 90, not 120.
        EXPECT_EQ(PlayerData::CoinCount(), watched ? 30 * multiply : 30);
        EXPECT_EQ(Ui("MessageBox") != nullptr, !watched);
        EXPECT_EQ(platform::Time::TimeScale(), 1);
        // Once paid, the button is spent; unpaid, it can be tried again.
        EXPECT_EQ(Click("SuccessView/RewardBtn"), !watched);
        if (!watched) FinishVideo(true);
        Seconds(1);
        // Reads the multiplier from the view again, as the unpaid round has clicked the button
        // twice.
        EXPECT_EQ(PlayerData::CoinCount(), 30 * view->CoinMultiply);
        EXPECT_EQ(AdsManager::PendingRewardedRequests(), 0);
    }
}

TEST_F(ResultScreensTest, AVideoAnswerAfterTheScreenIsGoneCreditsNothing) {
    PlayerData::SetCoinCount(0);
    GameLogic::CurrentLevelAddCoinCount = 30;
    UIManager::OpenWindow<SuccessView>(-1, {Level::Win});
    Seconds(1.2);
    ASSERT_TRUE(Click("SuccessView/RewardBtn"));
    // The screen closes while its video is still running. The 30 coins from opening stay, nothing
    // is added, and the clock must run again even without the screen.
    UIManager::CloseAllWindows(true);
    FinishVideo(true);
    EXPECT_EQ(PlayerData::CoinCount(), 30);
    EXPECT_EQ(platform::Time::TimeScale(), 1);
}

TEST_F(ResultScreensTest, CountdownShowsTenToOneAndRetriesTheSameLevel) {
    for (const auto& [left, shown] :
         std::vector<std::pair<float, int>>{{9.99f, 10}, {5.0f, 6}, {0.5f, 1}, {0.01f, 1}})
        EXPECT_EQ(FailedView::CountdownNumber(left), shown) << left;

    PlayerData::SetCurrentLevelIndex(2);
    UIManager::OpenWindow<GameView>();
    FailedView* view = UIManager::OpenWindow<FailedView>();
    ASSERT_TRUE(view);
    // An ad at time scale 0 freezes the countdown.
    platform::Time::SetTimeScale(0);
    Seconds(3);
    platform::Time::SetTimeScale(1);
    EXPECT_NEAR(view->CurrentTime, 10, 0.05);
    // 9.5 seconds leave half a second on the countdown; the next 0.6 carry it past ten.
    Seconds(9.5);
    EXPECT_TRUE(UIManager::GetWindow<FailedView>());
    Seconds(0.6);
    EXPECT_FALSE(UIManager::GetWindow<FailedView>());
    EXPECT_FALSE(UIManager::GetWindow<GameView>());
    EXPECT_TRUE(UIManager::GetWindow("FadeView"));  // the level reloads behind the fade
    // False makes the reloaded level start in play instead of on the home screen.
    EXPECT_FALSE(ScenesApiManager::ShowStartView);
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 2);
}

TEST_F(ResultScreensTest, SkippingALostLevelForAVideoCountsAsAWin) {
    PlayerData::SetCurrentLevelIndex(2);
    PlayerData::SetCoinCount(10);
    GameLogic::CurrentLevelAddCoinCount = 50;
    UIManager::OpenWindow<GameView>();
    UIManager::OpenWindow<FailedView>();
    Seconds(0.4);  // the panel has slid in
    ASSERT_TRUE(Click("FailedView/SkipBtn"));
    EXPECT_EQ(platform::Time::TimeScale(), 0);
    FinishVideo(true);
    EXPECT_FALSE(UIManager::GetWindow<FailedView>());
    EXPECT_TRUE(UIManager::GetWindow<SuccessView>());
    EXPECT_TRUE(GameLogic::GameToResult);
    // 10 + 50: the skipped level pays its coins and advances from 2 to 3 just as a played win
    // does.
    EXPECT_EQ(PlayerData::CoinCount(), 60);
    EXPECT_EQ(PlayerData::CurrentLevelIndex(), 3);
    EXPECT_EQ(platform::Time::TimeScale(), 1);
}

}  // namespace
}  // namespace screenstest
