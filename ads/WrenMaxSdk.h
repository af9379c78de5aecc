#pragma once
// The only code that talks to the ad network: loads and shows the three formats by ad-unit id, applies
// the publisher's switches and interstitial spacing, turns the network's notifications into analytics
// events and ad-revenue records, and forwards level progress to analytics. The policy is AdsManager's.
// It is also the settings provider "MaxSDK Ads" the analytics service's settings system drives.
//
// Main thread only.
#include "ads/ApplovinMaxSettings.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSdk.h"

#include <string>
#include <string_view>

class WrenMaxSdk : public platform::AnalyticsSdk::SettingsProvider {
public:
    enum class AdType : int {
        Banner = 0,
        Interstitial = 1,
        Rewarded = 2,
        All = 3,
    };

    /// Game time of the last interstitial shown or hidden.
    static inline float lastInterstitialShowTime = 0;

    /// The provider instance the settings system drives.
    static WrenMaxSdk& Provider();
    std::string_view Name() const override { return "MaxSDK Ads"; }
    nlohmann::json GetSettings() override;
    void ApplySettings(const nlohmann::json& newSettings) override;
    static ApplovinMaxSettings& Settings();

    static const std::string& InterstitialAdUnit();
    static const std::string& RewardedAdUnit();
    static const std::string& BannerAdUnit();

    /// Once, from AdsManager::Init.
    static void SubscribeCallBacks();
    static void LoadAds(AdType adType);
    /// level and additionalData are passed on nowhere.
    static void ShowAd(AdType adType, const std::string& placement = "", int level = 0,
                       const std::string& additionalData = "");
    static bool IsAdReady(AdType adType);

    static void LevelStart(int level, int attemptNum, int score);
    static void LevelComplete(int level, int attemptNum, int score);
    static void LevelFail(int level, int attemptNum, int score);
    static void TrackAdjustCustomEvent(std::string_view eventToken);

    static void OnMaxInitialized(const platform::AdNetwork::Configuration& configuration);

    /// Default settings and no subscriptions (tests).
    static void ResetForTests();
};
