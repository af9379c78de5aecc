/*
 * Connects the game to the ad network and forwards what the network reports to analytics and
 * attribution. SubscribeCallBacks attaches the listeners and, once the network is initialised,
 * OnMaxInitialized loads all formats. LoadAds, ShowAd and IsAdReady read the same settings, held
 * in one function-local state, so a disabled format or a changed unit id takes effect on the next
 * call. Notifications carry only a unit id, which KindOf compares with the configured ids to
 * choose the event name; those naming no configured unit produce no analytics event.
 */
#include "ads/WrenMaxSdk.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <string>

using platform::AdNetwork;
using platform::AnalyticsSdk;
using platform::Log;
using Json = nlohmann::json;

namespace {

struct WrapperState {
    ApplovinMaxSettings Settings;
    bool Subscribed = false;
};

// Built on first use, so it is ready whichever caller comes first. The object is never replaced,
// only assigned to, so references handed out by Settings() and the ad-unit getters stay valid and
// show the new values after ApplySettings.
WrapperState& W() {
    static WrapperState state;
    return state;
}

float GameTimeNow() {
    return static_cast<float>(platform::Time::GameTime());
}

// Which configured unit a notification names; empty ids never match.
enum class UnitKind { None, Banner, Interstitial, Rewarded };
// Compares with the current settings, so a notification for an id that has since been changed
// gives None. If two formats share an id, the first match wins, in the order interstitial,
// rewarded, banner.
UnitKind KindOf(const std::string& adUnitId) {
    if (adUnitId.empty()) return UnitKind::None;
    if (adUnitId == WrenMaxSdk::InterstitialAdUnit()) return UnitKind::Interstitial;
    if (adUnitId == WrenMaxSdk::RewardedAdUnit()) return UnitKind::Rewarded;
    if (adUnitId == WrenMaxSdk::BannerAdUnit()) return UnitKind::Banner;
    return UnitKind::None;
}

Json PlacementAndNetwork(const AdNetwork::AdInfo& info) {
    return {{"placement", info.Placement}, {"network", info.NetworkName}};
}

void TrackError(int code) {
    AnalyticsSdk::TrackEvent("error", {{"type", "error"}, {"text", std::to_string(code)}});
}

void OnAdDisplayed(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    if (KindOf(adUnitId) == UnitKind::Banner)
        AnalyticsSdk::TrackEvent("banner_show", PlacementAndNetwork(info));
}

void OnAdLoaded(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    switch (KindOf(adUnitId)) {
        case UnitKind::Banner:
            return AnalyticsSdk::TrackEvent("banner_load", PlacementAndNetwork(info));
        case UnitKind::Rewarded:
            return AnalyticsSdk::TrackEvent("reward_video_load", PlacementAndNetwork(info));
        case UnitKind::Interstitial:
            return AnalyticsSdk::TrackEvent("interstitial_load", PlacementAndNetwork(info));
        case UnitKind::None:
            return;
    }
}

void OnAdClickedEvent(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    switch (KindOf(adUnitId)) {
        case UnitKind::Interstitial:
            return AnalyticsSdk::TrackEvent("interstitial_click", PlacementAndNetwork(info));
        case UnitKind::Rewarded:
            return AnalyticsSdk::TrackEvent("reward_video_click", PlacementAndNetwork(info));
        case UnitKind::Banner:
        case UnitKind::None:
            return;
    }
}

// A failed show sends two events: the general "error" with the code as text, then the format's own
// event, which repeats the code as "reason". A code of -1 is sent as the string "-1" in both.
void OnAdDisplayFailed(const std::string& adUnitId, const AdNetwork::ErrorInfo& error,
                       const AdNetwork::AdInfo& info) {
    const UnitKind kind = KindOf(adUnitId);
    if (kind == UnitKind::None) return;
    TrackError(error.Code);
    Json fields = PlacementAndNetwork(info);
    fields["reason"] = std::to_string(error.Code);
    const char* event = kind == UnitKind::Interstitial ? "interstitial_show_fail"
                        : kind == UnitKind::Rewarded   ? "reward_video_show_fail"
                                                       : "banner_show_fail";
    AnalyticsSdk::TrackEvent(event, fields);
}

// A load failure comes without an AdInfo, so network and placement are fixed texts here; the real
// code goes out only in the "error" event at the end. A banner failure is reported as both a
// failed load and a failed show.
void OnAdLoadFailedEvent(const std::string& adUnitId, const AdNetwork::ErrorInfo& error) {
    switch (KindOf(adUnitId)) {
        case UnitKind::Interstitial:
            AnalyticsSdk::TrackEvent("interstitial_load_fail",
                                     {{"network", "unknown"}, {"error", "unknown"}});
            break;
        case UnitKind::Rewarded:
            AnalyticsSdk::TrackEvent(
                "reward_video_load_fail",
                {{"network", "unknown"}, {"level", 1}, {"error", "unknown"}, {"placement", "no_placement"}});
            break;
        case UnitKind::Banner:
            AnalyticsSdk::TrackEvent("banner_load_fail", {{"network", "unknown"}, {"error", "unknown"}});
            AnalyticsSdk::TrackEvent(
                "banner_show_fail",
                {{"placement", "unknown"}, {"network", "unknown"}, {"error", "undefined"}});
            break;
        case UnitKind::None:
            return;
    }
    TrackError(error.Code);
}

void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdNetwork::AdInfo& info) {
    // Unlike the analytics handlers, this does not ask KindOf: revenue is recorded for any
    // non-empty id, even one that no longer matches the settings.
    if (adUnitId.empty()) return;
    platform::AttributionSdk::TrackAdRevenue(
        {"applovin_max_sdk", info.Revenue, "USD", info.NetworkName, info.AdUnitIdentifier, info.Placement});
}

Json LevelFields(int level, int attemptNum, int score) {
    return {{"level", level},
            {"attempt", attemptNum},
            {"score", score},
            {"mission_type", "Level"},
            {"mission_name", "Level"}};
}

}  // namespace

WrenMaxSdk& WrenMaxSdk::Provider() {
    static WrenMaxSdk provider;
    return provider;
}

Json WrenMaxSdk::GetSettings() {
    return W().Settings.ToJson();
}

// Replaces the whole settings object, not just the keys present in the JSON. Nothing is reloaded
// here; the new ids and switches are read by the next load, show or readiness call.
void WrenMaxSdk::ApplySettings(const Json& newSettings) {
    W().Settings = ApplovinMaxSettings::FromJson(newSettings);
}

ApplovinMaxSettings& WrenMaxSdk::Settings() {
    return W().Settings;
}

const std::string& WrenMaxSdk::InterstitialAdUnit() {
    return W().Settings.interstitialAdUnitIdAndroid;
}
const std::string& WrenMaxSdk::RewardedAdUnit() {
    return W().Settings.rewardedAdUnitIdAndroid;
}
const std::string& WrenMaxSdk::BannerAdUnit() {
    return W().Settings.bannerAdUnitIdAndroid;
}

void WrenMaxSdk::SubscribeCallBacks() {
    WrapperState& w = W();
    // The flag is set before anything is attached, so a second call does nothing. Attaching the
    // listeners twice would report each notification twice.
    if (w.Subscribed) return;
    w.Subscribed = true;
    // An already initialised network is handled at once; otherwise the same function runs as the
    // listener, so both paths end in the first load.
    if (AdNetwork::IsInitialized())
        OnMaxInitialized(AdNetwork::GetConfiguration());
    else
        AdNetwork::OnInitialized().AddListener(OnMaxInitialized);
    using Format = AdNetwork::Format;
    AdNetwork::On(Format::Banner).Expanded.AddListener(OnAdDisplayed);
    for (Format format : {Format::Interstitial, Format::Rewarded})
        AdNetwork::On(format).DisplayFailed.AddListener(OnAdDisplayFailed);
    for (Format format : {Format::Interstitial, Format::Rewarded, Format::Banner})
        AdNetwork::On(format).RevenuePaid.AddListener(OnAdRevenuePaidEvent);
    // Banner clicks are not subscribed to, which agrees with OnAdClickedEvent sending nothing for
    // banners.
    for (Format format : {Format::Rewarded, Format::Interstitial})
        AdNetwork::On(format).Clicked.AddListener(OnAdClickedEvent);
    for (Format format : {Format::Banner, Format::Interstitial, Format::Rewarded}) {
        AdNetwork::On(format).LoadFailed.AddListener(OnAdLoadFailedEvent);
        AdNetwork::On(format).Loaded.AddListener(OnAdLoaded);
    }
}

void WrenMaxSdk::OnMaxInitialized(const AdNetwork::Configuration& configuration) {
    Log::Info("MAX INITIALZED HERE");
    // The notification alone does not count as success: the network's own state is asked again,
    // and on failure no ad is loaded.
    if (!AdNetwork::IsInitialized()) {
        Log::Error("Failed to init MaxSDK");
        return;
    }
    Log::Info("PAST HERE NOW");
    const char* consent = configuration.ConsentState == AdNetwork::ConsentDialogState::Applies ? "Applies"
                          : configuration.ConsentState == AdNetwork::ConsentDialogState::DoesNotApply
                              ? "DoesNotApply"
                              : "Unknown";
    Log::Info("MaxSDK init Complete.  Consent Dialog State = {}", consent);
    LoadAds(AdType::All);
}

// All calls this method once per format, so each format still obeys its own disable switch. Every
// case returns, so the error at the end is reached only by a value outside the enum, such as 4.
void WrenMaxSdk::LoadAds(AdType adType) {
    const ApplovinMaxSettings& settings = W().Settings;
    switch (adType) {
        case AdType::Banner:
            if (!settings.bannersDisabled)
                AdNetwork::CreateBanner(BannerAdUnit(), AdNetwork::BannerPosition::BottomCenter);
            return;
        case AdType::Interstitial:
            if (!settings.interstitialsDisabled) AdNetwork::LoadInterstitial(InterstitialAdUnit());
            return;
        case AdType::Rewarded:
            if (!settings.rewardedAdsDisabled) AdNetwork::LoadRewardedAd(RewardedAdUnit());
            return;
        case AdType::All:
            LoadAds(AdType::Banner);
            LoadAds(AdType::Interstitial);
            LoadAds(AdType::Rewarded);
            return;
    }
    Log::Error("WrenMaxSdk::LoadAds: adType {} is out of range", static_cast<int>(adType));
}

void WrenMaxSdk::ShowAd(AdType adType, const std::string& placement, int, const std::string&) {
    // Nothing is shown until the analytics service is initialised, and the caller is not told,
    // since the method returns no result.
    if (!AnalyticsSdk::IsInitialized()) return;
    const ApplovinMaxSettings& settings = W().Settings;
    switch (adType) {
        case AdType::Banner:
            if (settings.bannersDisabled) return;
            AdNetwork::CreateBanner(BannerAdUnit(), AdNetwork::BannerPosition::BottomCenter);
            AdNetwork::ShowBanner(BannerAdUnit());
            return;
        case AdType::Interstitial:
            if (settings.interstitialsDisabled) return;
            // Spacing is measured in game time from the last stamp. With a timer of 30 and a stamp
            // of 100, a request at 129 is ignored and one at 130 goes to the network and moves the
            // stamp to 130. The stamp starts at 0, so the first interstitial also has to wait
            // until game time reaches the timer.
            if (settings.interstitialTimer <= GameTimeNow() - lastInterstitialShowTime) {
                AdNetwork::ShowInterstitial(InterstitialAdUnit(), placement);
                lastInterstitialShowTime = GameTimeNow();
            }
            return;
        case AdType::Rewarded:
            if (!settings.rewardedAdsDisabled) AdNetwork::ShowRewardedAd(RewardedAdUnit(), placement);
            return;
        case AdType::All:
            return;
    }
}

bool WrenMaxSdk::IsAdReady(AdType adType) {
    const ApplovinMaxSettings& settings = W().Settings;
    switch (adType) {
        // Banners have no readiness query here and count as ready even when disabled; ShowAd
        // applies the switch. All is never ready, matching ShowAd, which shows nothing for it.
        case AdType::Banner:
            return true;
        case AdType::Interstitial:
            return !settings.interstitialsDisabled && AdNetwork::IsInterstitialReady(InterstitialAdUnit());
        case AdType::Rewarded:
            return !settings.rewardedAdsDisabled && AdNetwork::IsRewardedAdReady(RewardedAdUnit());
        case AdType::All:
            return false;
    }
    return false;
}

void WrenMaxSdk::LevelStart(int level, int attemptNum, int score) {
    AnalyticsSdk::TrackEvent("level_start", LevelFields(level, attemptNum, score));
}

void WrenMaxSdk::LevelComplete(int level, int attemptNum, int score) {
    Json fields = LevelFields(level, attemptNum, score);
    // Stored as an explicit JSON null, so the "reward" key is present in the event; the start and
    // fail events do not have it.
    fields["reward"] = nullptr;
    AnalyticsSdk::TrackEvent("level_complete", fields);
}

void WrenMaxSdk::LevelFail(int level, int attemptNum, int score) {
    AnalyticsSdk::TrackEvent("level_fail", LevelFields(level, attemptNum, score));
}

void WrenMaxSdk::TrackAdjustCustomEvent(std::string_view eventToken) {
    platform::AttributionSdk::TrackEvent(eventToken);
}

void WrenMaxSdk::ResetForTests() {
    // Assigning a fresh state clears the settings and the subscription flag together, so the next
    // SubscribeCallBacks attaches again. The interstitial stamp is a class member outside that
    // state and needs its own reset.
    W() = WrapperState();
    lastInterstitialShowTime = 0;
}
