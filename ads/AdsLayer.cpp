/*
 * Connects the ads code to core by filling the function slots of AdServices. Install only stores
 * callbacks and registers switches and state; the services themselves start later, when core calls
 * ReportGameStart and InitAdServices. The first loads the publisher's settings and passes them to
 * the ad network and to analytics, the second starts the network, both helpers and AdsManager. The
 * simulation switches write straight into the network's settings.
 */
#include "ads/AdsLayer.h"

#include "ads/AdsManager.h"
#include "ads/FacebookEventHelper.h"
#include "ads/WrenAnalyticsHelper.h"
#include "ads/WrenMaxSdk.h"
#include "core/data/PlayerData.h"
#include "core/define/AdServices.h"
#include "platform/engine/Automation.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/res/Resources.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSdk.h"

#include <charconv>
#include <string>

using platform::AdNetwork;
using platform::AnalyticsSdk;
using platform::Automation;

namespace {

// Returns an object in every case, because value() in StartAnalytics throws on other JSON types. A
// missing resource gives an empty object silently, while malformed text is also logged.
nlohmann::json PublisherSettings() {
    std::optional<std::string> text = platform::Resources::LoadText(AdsLayer::PublisherSettingsPath);
    if (!text) return nlohmann::json::object();
    std::string error = "not an object";
    std::optional<nlohmann::json> data = platform::JsonParser::Parse(*text, &error);
    if (!data || !data->is_object()) {
        platform::Log::Error("AdsLayer: {} is not a JSON object ({}); every ad unit stays empty",
                             AdsLayer::PublisherSettingsPath, error);
        return nlohmann::json::object();
    }
    // Moves the parsed tree out of the optional; returning *data as it is would copy it.
    return std::move(*data);
}

void StartAnalytics() {
    const nlohmann::json settings = PublisherSettings();
    AdNetwork::Configure(settings.value("Simulated Ad Network", nlohmann::json::object()));
    // Registered ahead of Initialize, since the settings passed there are meant for the providers.
    AnalyticsSdk::RegisterSettingsProvider(&WrenMaxSdk::Provider());
    AnalyticsSdk::Initialize(settings);
    AnalyticsSdk::TrackEvent("game_start");
}

void InitAdServices() {
    AdNetwork::Initialize();
    WrenAnalyticsHelper::Init();
    FacebookEventHelper::Init();
    AdsManager::Init();
}

// A share between 0 and 1, or seconds of 0 and more.
std::optional<double> ParseNumber(const std::string& value, double low, double high) {
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole text: "0.5" is accepted, while "0.5x" and an empty text
    // give nullopt. Both bounds are inclusive, so 1 is a valid share and 1.5 is not.
    if (error != std::errc() || end != value.data() + value.size() || number < low || number > high)
        return std::nullopt;
    return number;
}

// The member pointer lets one handler serve every numeric setting. The lambda keeps the name
// pointer itself, so the name must outlive the switch, as the string literals below do. A refused
// value fills the error and leaves the earlier setting in place.
void RegisterNumberSwitch(const char* name, double low, double high, double AdNetwork::Simulation::*field) {
    Automation::RegisterSwitch(name, [name, low, high, field](const std::string& value, std::string& error) {
        std::optional<double> number = ParseNumber(value, low, high);
        if (!number) {
            // std::to_string writes six decimals, so the range of ads.latency reads "0.000000 to
            // 60.000000".
            error = std::string(name) + " must be a number from " + std::to_string(low) + " to " +
                    std::to_string(high);
            return false;
        }
        AdNetwork::Settings().*field = *number;
        return true;
    });
}

void RegisterSwitches() {
    RegisterNumberSwitch("ads.fill", 0, 1, &AdNetwork::Simulation::FillRate);
    RegisterNumberSwitch("ads.latency", 0, 60, &AdNetwork::Simulation::LoadLatencySeconds);
    RegisterNumberSwitch("ads.fail", 0, 1, &AdNetwork::Simulation::DisplayFailRate);
    RegisterNumberSwitch("ads.late", 0, 1, &AdNetwork::Simulation::LateRewardRate);
    RegisterNumberSwitch("ads.video", 0, 120, &AdNetwork::Simulation::VideoSeconds);
    // `set focus false|true` is the engine's (ApplicationEvents), which also tells the ad network.
}

void FillState(nlohmann::ordered_json& state) {
    state["ad"] = AdNetwork::OnScreen();
    state["rewardedPending"] = AdsManager::PendingRewardedRequests();
}

}  // namespace

void AdsLayer::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    AdServices::ReportGameStart = StartAnalytics;
    AdServices::InitAdServices = InitAdServices;
    AdServices::ReportGameEnded = [] { AnalyticsSdk::TrackEvent("game_ended"); };
    AdServices::ReportLevelStart = [](int level) {
        AnalyticsSdk::TrackEvent("level_start",
                                 {{"level", level}, {"mission_type", "Level"}, {"mission_name", "Level"}});
    };
    AdServices::ReportWrapperLevelStart = [](int level) { WrenMaxSdk::LevelStart(level, 0, 0); };
    AdServices::IsMaxSDKInitialized = AdNetwork::IsInitialized;
    AdServices::IsBannerReady = [] { return WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Banner); };
    AdServices::LoadBanner = [] { WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Banner); };
    AdServices::ShowBanner = [] { WrenMaxSdk::ShowAd(WrenMaxSdk::AdType::Banner); };
    AdServices::ShowInterstitial = [] {
        // Requests a load when none is ready and calls ShowAd either way. The cooldown,
        // reachability and already-playing checks of AdsManager::ShowInterstitial are not applied
        // in this slot.
        if (!WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Interstitial))
            WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Interstitial);
        WrenMaxSdk::ShowAd(WrenMaxSdk::AdType::Interstitial);
    };
    PlayerData::SetRewardVideoMilestoneSender(WrenMaxSdk::TrackAdjustCustomEvent);
    RegisterSwitches();
    Automation::AddStateProvider(FillState);
}
