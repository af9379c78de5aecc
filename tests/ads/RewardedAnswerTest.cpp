// Every rewarded request ends with exactly one answer, whatever the network does meanwhile.
#include "AdsFixture.h"

#include "ads/RewardAdsManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

#include <memory>
#include <random>

namespace adstest {
namespace {

using platform::AdNetwork;
using Type = AdsManager::ERewardVideoType;

// Held by shared_ptr, so the counts outlive the screen: the test can still read them, and a
// callback can still write to them, after the node is destroyed.
struct Outcome {
    int Rewarded = 0;
    int NotRewarded = 0;
    int Errors = 0;
    bool ScreenGone = false;
    bool ReachedGoneScreen = false;
    int Answers() const { return Rewarded + NotRewarded + Errors; }
};

// A screen that asks during play: it freezes the game until its answer, and gives the time scale back
// when it is destroyed before one came.
class AskingScreen : public platform::Component {
public:
    std::shared_ptr<Outcome> Result = std::make_shared<Outcome>();

    void Ask(Type type) {
        platform::Time::SetTimeScale(0);
        // The callbacks capture this copy and not the component, so a late answer is recorded in
        // the Outcome instead of touching a destroyed screen.
        auto result = Result;
        RewardAdsManager::ShowRewardAds(
            type,
            [result](bool rewarded) {
                // ScreenGone is set in OnDestroy, so an answer that arrives afterwards leaves a
                // lasting mark; the |= keeps later answers from clearing it.
                result->ReachedGoneScreen |= result->ScreenGone;
                ++(rewarded ? result->Rewarded : result->NotRewarded);
                platform::Time::SetTimeScale(1);
            },
            [result] {
                result->ReachedGoneScreen |= result->ScreenGone;
                ++result->Errors;
                platform::Time::SetTimeScale(1);
            },
            this);
    }
    void OnDestroy() override {
        Result->ScreenGone = true;
        platform::Time::SetTimeScale(1);
    }
};

// The test casts pick(5), which gives 0 to 4, to this enum. A new value needs a higher count
// there, a case in the switch and a decision on whether it earns the reward.
enum class Player { Watches, ClosesEarly, LosesFocusEarly, LosesFocusAfterReward, LeavesTheScreen };

TEST_F(AdsTest, TenThousandRewardedRequestsEachGetExactlyOneAnswer) {
    // The fixed seed repeats the same sequence on each run of the same build, so the request
    // number in a failure message leads back to the same case.
    std::mt19937 random(20261224);
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // The cast rounds down, which is why the cases that watch to the end run one frame more than
    // this.
    const int videoFrames = int(AdNetwork::Settings().VideoSeconds / FrameSeconds);
    int watched = 0;
    for (int request = 0; request < 10000; ++request) {
        SCOPED_TRACE("request " + std::to_string(request));
        AdNetwork::Simulation& network = AdNetwork::Settings();
        // The rates are set to 0 or 1 and nothing between, so the dice choose the case but the
        // network's behaviour within it is certain. That is what lets the expected answer be
        // worked out below.
        network.LateRewardRate = pick(2);
        network.DisplayFailRate = pick(6) == 0 ? 1 : 0;
        network.FillRate = pick(8) == 0 ? 0 : 1;
        const bool offline = pick(12) == 0;
        const auto player = static_cast<Player>(pick(5));
        // Gives 1 to 13, so the value 0 is never requested.
        const auto type = static_cast<Type>(1 + pick(13));

        platform::Device::SetInternetReachabilityOverride(
            offline ? std::optional(platform::NetworkReachability::NotReachable) : std::nullopt);
        // Read before asking, because the request may use up the loaded video. A fill rate of 0
        // drawn above does not by itself make this false, since an earlier load may have left a
        // video ready.
        const bool ready = WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded);
        platform::Node* node = platform::Node::Create("Screen");
        auto* screen = node->AddComponent<AskingScreen>();
        std::shared_ptr<Outcome> outcome = screen->Result;
        screen->Ask(type);
        const bool shows = !offline && ready && network.DisplayFailRate == 0;

        switch (player) {
            case Player::Watches:
                Frames(videoFrames + 1);
                AdNetwork::CloseFullScreenAd();
                break;
            case Player::ClosesEarly:
                Frames(1);
                AdNetwork::CloseFullScreenAd();
                break;
            case Player::LosesFocusEarly:
                Frames(1);
                AdNetwork::SetFocus(false);
                break;
            case Player::LosesFocusAfterReward:
                Frames(videoFrames + 1);
                AdNetwork::SetFocus(false);
                break;
            case Player::LeavesTheScreen:
                Frames(1);
                // Destroys the asking screen while its request is still open, then lets the video
                // run to its end with nobody left to answer.
                platform::SceneManager::Destroy(node);
                Frames(videoFrames + 1);
                AdNetwork::CloseFullScreenAd();
                break;
        }
        Settle();
        if (player != Player::LeavesTheScreen) platform::SceneManager::Destroy(node);
        Frames(1);

        const bool earned = shows && (player == Player::Watches || player == Player::LosesFocusAfterReward);
        watched += shows ? 1 : 0;
        EXPECT_FALSE(outcome->ReachedGoneScreen);
        // The one case without an answer: the video was up when its screen went. If no video
        // showed, the answer came before the screen was left, so that case belongs in the other
        // branch.
        if (player == Player::LeavesTheScreen && shows) {
            EXPECT_EQ(outcome->Answers(), 0);
        } else {
            ASSERT_EQ(outcome->Answers(), 1);
            // Being offline or having no video is an error. A display failure is not: it must
            // answer false, so Errors and Rewarded are both 0 while the total is still 1.
            EXPECT_EQ(outcome->Errors, offline || !ready ? 1 : 0);
            EXPECT_EQ(outcome->Rewarded, earned ? 1 : 0);
        }
        // State left open here would spoil the following requests, so this check and the time
        // scale check stop the test at the first failure.
        ASSERT_EQ(AdsManager::PendingRewardedRequests(), 0);
        EXPECT_FALSE(AdsManager::IsPlayingRewardedVideo);
        ASSERT_EQ(platform::Time::TimeScale(), 1.0f);
        EXPECT_EQ(AdNetwork::OnScreen(), "banner");
    }
    // Every video that came on screen was counted once as watched.
    EXPECT_EQ(PlayerData::WatchRewardVideoCount(), watched);
}

TEST_F(AdsTest, ARequestWhileAnotherWaitsForItsAnswerIsRefusedAndTheFirstKeepsItsReward) {
    AdNetwork::Settings().LateRewardRate = 1;
    std::vector<std::string> answers;
    RewardAdsManager::ShowRewardAds(
        Type::Level_Skip, [&](bool r) { answers.push_back(r ? "first:true" : "first:false"); },
        [&] { answers.push_back("first:error"); });
    Frames(4);
    // Loads a second video while the first is still open. Without it the second request could fail
    // simply for want of a video, and the test would not show that the waiting request is the
    // cause.
    WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Rewarded);
    Frames(1);
    ASSERT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded)) << "a second video is ready";
    RewardAdsManager::ShowRewardAds(
        Type::Shop_Pet, [&](bool r) { answers.push_back(r ? "second:true" : "second:false"); },
        [&] { answers.push_back("second:error"); });
    AdNetwork::CloseFullScreenAd();
    Settle();
    // Both requests write into one list because the order matters too: the second is refused while
    // the first is still waiting, and that refusal must not take away the first one's late reward.
    EXPECT_EQ(answers, (std::vector<std::string>{"second:error", "first:true"}));
}

}  // namespace
}  // namespace adstest
