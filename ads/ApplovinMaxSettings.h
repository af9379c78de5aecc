#pragma once
// The ad network's part of the publisher's settings: which formats are switched off, the ad-unit ids of
// each platform and the spacing of interstitials. Read from and written to the settings data as JSON.
#include <nlohmann/json.hpp>

#include <string>

struct ApplovinMaxSettings {
    bool rewardedAdsDisabled = false;
    std::string rewardedAdUnitIdAndroid;
    std::string rewardedAdUnitIdIos;
    bool interstitialsDisabled = false;
    std::string interstitialAdUnitIdAndroid;
    std::string interstitialAdUnitIdIos;
    bool bannersDisabled = false;
    std::string bannerAdUnitIdAndroid;
    std::string bannerAdUnitIdIos;
    /// Minimum game-time seconds between two interstitials shown.
    float interstitialTimer = 0;

    nlohmann::json ToJson() const;
    /// Fields absent or of the wrong type keep their defaults (and are logged).
    static ApplovinMaxSettings FromJson(const nlohmann::json& json);
};
