/*
 * Decides whether an ad may be shown and carries its outcome back to the requester. An accepted
 * request leaves its callbacks in one shared ManagerState, and the network's notifications,
 * matched by ad-unit id, later take them out and run them. A rewarded request is answered by the
 * reward, by a display failure or by SettleRewarded, which runs each frame and gives up once the
 * late-reward window has passed. Init has to run first, as it adds the listeners and the frame
 * system that deliver these answers.
 */
#include "ads/AdsManager.h"

#include "ads/WrenAnalyticsHelper.h"
#include "ads/WrenMaxSdk.h"
#include "core/data/PlayerData.h"
#include "core/define/Common.h"
#include "core/define/ConstantDefine.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/time/Time.h"

#include <array>
#include <optional>

using platform::AdNetwork;
using platform::AnalyticsSdk;
using platform::Log;
using Format = AdNetwork::Format;

namespace {

// Ordered like ERewardVideoType, whose values start at 1: Level_Skip is 10 and stands at index 9.
// A new member needs its name at the matching place and a larger array size.
constexpr std::array<std::string_view, 13> kTypeNames{
    "Level_Balloon", "Level_Aircraft",   "Multiplicity_Coin", "Level_Result_Skin", "Into_Reward_Level",
    "Shop_Skin",     "Level_TryOn_Skin", "Level_TryOn_Pet",   "Shop_Pet",          "Level_Skip",
    "Failed_Skip",   "Choose_Heaven",    "Choose_Hell"};

// The rewarded request waiting for its answer. After the hidden notification without a reward the false
// answer waits until the network can no longer report one.
struct RewardedRequest {
    std::function<void()> Start;
    std::function<void(bool)> Close;
    // Unscaled time from which the answer is false; empty until the video has been hidden.
    std::optional<double> NoRewardAfter;
};

struct ManagerState {
    bool IsInit = false;
    int SystemId = 0;
    std::function<void()> InterstitialStartHandle;
    std::function<void()> InterstitialCloseHandle;
    std::optional<RewardedRequest> Rewarded;
    // Empty means the system clock.
    std::function<AdsManager::WallClock::time_point()> Clock;
};

// Built on first use, so it does not depend on the initialization order of statics in other source
// files.
ManagerState& M() {
    static ManagerState state;
    return state;
}

AdsManager::WallClock::time_point Now() {
    return M().Clock ? M().Clock() : AdsManager::WallClock::now();
}

bool Reachable() {
    return platform::Device::InternetReachability() != platform::NetworkReachability::NotReachable;
}

nlohmann::json PlacementAndNetwork(const AdNetwork::AdInfo& info) {
    return {{"placement", info.Placement}, {"network", info.NetworkName}};
}

// Takes the callback out before calling it, so an answer can never be given twice.
template <class Callback, class... Args>
void CallAndClear(Callback& callback, Args... args) {
    // A moved-from std::function has an unspecified value, hence the explicit null. As the slot is
    // cleared before the call, a new callback stored by the called one survives.
    Callback taken = std::move(callback);
    callback = nullptr;
    if (taken) taken(args...);
}

void AnswerRewarded(bool rewarded) {
    ManagerState& m = M();
    if (!m.Rewarded) return;
    // The request is removed before close runs, so close may call ShowRewardedVideo again at once;
    // with the old request still stored, that call would be refused. Without a waiting request
    // nothing happens.
    std::function<void(bool)> close = std::move(m.Rewarded->Close);
    m.Rewarded.reset();
    if (close) close(rewarded);
}

void OnInterstitialDisplayed(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    // An unconfigured ad unit is an empty id as well, so without the first test two empty ids
    // would count as a match.
    if (adUnitId.empty() || adUnitId != WrenMaxSdk::InterstitialAdUnit()) return;
    CallAndClear(M().InterstitialStartHandle);
    AdsManager::ResetInterstitialTimer();
    AdsManager::IsPlayingInterstitial = true;
    AnalyticsSdk::TrackEvent("interstitial_show", PlacementAndNetwork(info));
}

void OnInterstitialAdHidden(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Interstitial);
    if (adUnitId.empty()) return;
    WrenMaxSdk::lastInterstitialShowTime = static_cast<float>(platform::Time::GameTime());
    // Runs while IsPlayingInterstitial is still true, so an interstitial requested from inside the
    // close callback is refused and its own close runs at once.
    CallAndClear(M().InterstitialCloseHandle);
    // Restarted on hiding as well as on display, so the time spent watching does not count: shown
    // at 100 s and hidden at 130 s, the cooldown runs from 130 s.
    AdsManager::ResetInterstitialTimer();
    AdsManager::IsPlayingInterstitial = false;
    AnalyticsSdk::TrackEvent("interstitial_end", PlacementAndNetwork(info));
}

// Nothing came on screen: the requester's close runs now instead of waiting for a later interstitial.
void OnInterstitialDisplayFailed(const std::string& adUnitId, const AdNetwork::ErrorInfo&,
                                 const AdNetwork::AdInfo&) {
    if (adUnitId.empty() || adUnitId != WrenMaxSdk::InterstitialAdUnit()) return;
    // The start callback is dropped without being run. The cooldown restarted by
    // DoPlayInterstitial stays in force, so a failed display delays the next attempt too.
    M().InterstitialStartHandle = nullptr;
    CallAndClear(M().InterstitialCloseHandle);
}

void OnRewardedDisplayed(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    if (adUnitId.empty() || adUnitId != WrenMaxSdk::RewardedAdUnit()) return;
    AdsManager::IsPlayingRewardedVideo = true;
    Log::Info("<color=red>{}</color>", "开始播放激励视频");
    WrenAnalyticsHelper::TrackRewardedVideoStart(AdsManager::RewardVideoType, info.NetworkName);
    // The request stays stored after its start callback has run, because the answer is still to
    // come.
    if (M().Rewarded) CallAndClear(M().Rewarded->Start);
    AnalyticsSdk::TrackEvent("reward_video_show", PlacementAndNetwork(info));
}

void OnRewardedReceivedReward(const std::string& adUnitId, const AdNetwork::Reward&,
                              const AdNetwork::AdInfo& info) {
    if (adUnitId.empty() || adUnitId != WrenMaxSdk::RewardedAdUnit()) return;
    if (!M().Rewarded) {
        Log::Warning("AdsManager: a reward arrived with no request waiting; nothing is granted");
        return;
    }
    // Empties the request, so the later hidden notification sets no deadline and SettleRewarded
    // finds nothing to answer.
    AnswerRewarded(true);
    AnalyticsSdk::TrackEvent("reward_video_collect", PlacementAndNetwork(info));
}

// Hiding the video does not answer the request, since the network may report the reward
// afterwards. If one is still waiting, this only sets the deadline after which SettleRewarded
// answers false.
void OnRewardedVideoClose(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    AdsManager::IsPlayingRewardedVideo = false;
    if (adUnitId.empty()) return;
    const AdsManager::ERewardVideoType type = AdsManager::RewardVideoType;
    WrenAnalyticsHelper::TrackRewardedVideoRewardUser(type);
    PlayerData::SetWatchRewardVideoCount(PlayerData::WatchRewardVideoCount() + 1);
    WrenAnalyticsHelper::TrackRewardedVidoeStop(type, info.NetworkName);
    WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Rewarded);
    AnalyticsSdk::TrackEvent("reward_video_end", PlacementAndNetwork(info));
    Log::Info("<color=red>{}</color>", "激励视频播放完毕");
    // The first hiding fixes the deadline and a repeated one cannot extend it. Unscaled time keeps
    // it running while game time is stopped. With a window of 5 s, for example, a video hidden at
    // 40 s is answered false on the first frame at or after 45 s.
    if (M().Rewarded && !M().Rewarded->NoRewardAfter)
        M().Rewarded->NoRewardAfter = platform::Time::UnscaledTime() + AdNetwork::LateRewardWindowSeconds;
}

void OnRewardedDisplayFailed(const std::string& adUnitId, const AdNetwork::ErrorInfo&,
                             const AdNetwork::AdInfo&) {
    if (adUnitId.empty() || adUnitId != WrenMaxSdk::RewardedAdUnit()) return;
    AnswerRewarded(false);
    AdsManager::IsPlayingRewardedVideo = false;
}

// Once per frame: a video hidden without reward is answered false when no late reward can come any more.
void SettleRewarded() {
    const ManagerState& m = M();
    if (m.Rewarded && m.Rewarded->NoRewardAfter &&
        platform::Time::UnscaledTime() >= *m.Rewarded->NoRewardAfter)
        AnswerRewarded(false);
}

// Last step of ShowInterstitial, after its other checks. If no ad is cached, close runs at once
// and start never does.
void DoPlayInterstitial(std::function<void()> start, std::function<void()> close) {
    if (!WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Interstitial)) {
        Log::Info("<color=red>插屏广告播放失败—广告未缓存成功</color>");
        if (close) close();
        return;
    }
    // Stored before the show call, so a notification raised during that call already finds them.
    M().InterstitialStartHandle = std::move(start);
    M().InterstitialCloseHandle = std::move(close);
    AdsManager::ResetInterstitialTimer();
    WrenMaxSdk::TrackAdjustCustomEvent(WrenAnalyticsHelper::InterstitialEventToken);
    Log::Info("<color=red>插屏广告播放成功</color>");
    Common::ShowInterstitial();
}

}  // namespace

void AdsManager::Init() {
    ManagerState& m = M();
    if (m.IsInit) return;
    m.IsInit = true;
    // Makes the cooldown count from boot. LastInterstitialTime otherwise begins at the clock's
    // epoch, and the first request would pass the cooldown test immediately.
    ResetInterstitialTimer();
    WrenMaxSdk::SubscribeCallBacks();
    AdNetwork::Events& interstitial = AdNetwork::On(Format::Interstitial);
    interstitial.Displayed.AddListener(OnInterstitialDisplayed);
    interstitial.Hidden.AddListener(OnInterstitialAdHidden);
    interstitial.DisplayFailed.AddListener(OnInterstitialDisplayFailed);
    AdNetwork::Events& rewarded = AdNetwork::On(Format::Rewarded);
    rewarded.Displayed.AddListener(OnRewardedDisplayed);
    rewarded.ReceivedReward.AddListener(OnRewardedReceivedReward);
    rewarded.Hidden.AddListener(OnRewardedVideoClose);
    rewarded.DisplayFailed.AddListener(OnRewardedDisplayFailed);
    // After the network's own frame work, so a late reward due this frame is seen first.
    m.SystemId = platform::Engine::AddSystem(platform::FramePhase::Input, SettleRewarded, 1);
    WrenMaxSdk::ShowAd(WrenMaxSdk::AdType::Banner);
}

// Each refusal runs the close callback without the start callback, so a caller can continue its
// flow from close alone, whether or not an ad appeared.
void AdsManager::ShowInterstitial(EInterstitialType, std::function<void()> myInterstitialStart,
                                  std::function<void()> myInterstitialClose) {
    if (IsPlayingInterstitial || IsPlayingRewardedVideo) {
        Log::Info("<color=red>插屏广告播放失败-插屏广告或激励视频广告播放中</color>");
        if (myInterstitialClose) myInterstitialClose();
        return;
    }
    if (!Reachable()) {
        Log::Info("<color=red>插屏广告播放失败—网络未连接</color>");
        if (myInterstitialClose) myInterstitialClose();
        return;
    }
    const auto elapsed = std::chrono::duration<double>(Now() - LastInterstitialTime).count();
    // The elapsed time must exceed the cooldown; an equal value is still refused. This is
    // wall-clock time, so setting the clock back can make it negative, which refuses as well.
    if (!(elapsed > ConstantDefine::InterstitialCooldown)) {
        Log::Info("<color=red>插屏广告播放失败—广告太频繁</color>");
        if (myInterstitialClose) myInterstitialClose();
        return;
    }
    DoPlayInterstitial(std::move(myInterstitialStart), std::move(myInterstitialClose));
}

void AdsManager::ResetInterstitialTimer() {
    LastInterstitialTime = Now();
}

// On false neither callback is called, unlike ShowInterstitial, so the caller must handle the
// refusal through the return value.
bool AdsManager::ShowRewardedVideo(ERewardVideoType from, std::function<void()> myRewardedVideoStart,
                                   std::function<void(bool)> myRewardedVideoClose) {
    ManagerState& m = M();
    // The video of an earlier request may still pay out: a second request would take its reward.
    if (m.Rewarded) {
        Log::Warning("AdsManager: a rewarded video is still waiting for its answer; {} is refused",
                     RewardVideoTypeName(from));
        return false;
    }
    // The notification handlers read this for analytics. It is set before the remaining checks, so
    // it changes even when the request is then refused, but not while an earlier request is
    // waiting.
    RewardVideoType = from;
    // The wrapper shows nothing before analytics has started, and then no answer would ever come.
    if (!Reachable() || !AnalyticsSdk::IsInitialized() ||
        !WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded))
        return false;
    // Stored before ShowAd, so a failure reported during that call finds the request and answers
    // it. The method still returns true then, with the answer already given.
    m.Rewarded =
        RewardedRequest{std::move(myRewardedVideoStart), std::move(myRewardedVideoClose), std::nullopt};
    WrenMaxSdk::ShowAd(WrenMaxSdk::AdType::Rewarded, std::string(RewardVideoTypeName(from)));
    return true;
}

std::string_view AdsManager::RewardVideoTypeName(ERewardVideoType type) {
    // Value 1 maps to index 0. For 0 the unsigned subtraction wraps to the largest size_t, so the
    // single comparison below rejects values under as well as over the range.
    const auto index = static_cast<std::size_t>(type) - 1;
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view{};
}

int AdsManager::PendingRewardedRequests() {
    return M().Rewarded ? 1 : 0;
}

void AdsManager::SetWallClockForTests(std::function<WallClock::time_point()> clock) {
    M().Clock = std::move(clock);
}

void AdsManager::ResetForTests() {
    ManagerState& m = M();
    if (m.SystemId) platform::Engine::RemoveSystem(m.SystemId);
    // The replacement clock is carried over the reset, while the callbacks, the request and the
    // init flag are dropped. With the flag cleared, Init does its work again on the next call.
    auto clock = std::move(m.Clock);
    m = ManagerState();
    m.Clock = std::move(clock);
    IsPlayingInterstitial = false;
    IsPlayingRewardedVideo = false;
    RewardVideoType = ERewardVideoType::Level_Balloon;
    LastInterstitialTime = {};
}
