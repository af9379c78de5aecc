/*
 * Converts the ad network's settings to and from JSON, with the member names as keys. FromJson
 * starts from a default object and lets Read overwrite a field only when its key is present with a
 * fitting type, so partial data still gives usable settings. ToJson and FromJson must use the same
 * key spellings for a round trip to work.
 */
#include "ads/ApplovinMaxSettings.h"

#include "platform/log/Log.h"

namespace {

template <class T>
void Read(const nlohmann::json& json, const char* name, T& field) {
    // An absent key returns silently; only a wrong type is logged.
    auto found = json.find(name);
    if (found == json.end()) return;
    // Tested before get, which throws on a mismatched type. For the float field an integer fits
    // too: 30 is read as 30.0, while the text "30" is rejected.
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>)
        fits = found->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = found->is_string();
    else
        fits = found->is_number();
    if (fits)
        field = found->get<T>();
    else
        platform::Log::Error("ApplovinMaxSettings: \"{}\" has the wrong type; the default stays", name);
}

}  // namespace

nlohmann::json ApplovinMaxSettings::ToJson() const {
    return {{"rewardedAdsDisabled", rewardedAdsDisabled},
            {"rewardedAdUnitIdAndroid", rewardedAdUnitIdAndroid},
            {"rewardedAdUnitIdIos", rewardedAdUnitIdIos},
            {"interstitialsDisabled", interstitialsDisabled},
            {"interstitialAdUnitIdAndroid", interstitialAdUnitIdAndroid},
            {"interstitialAdUnitIdIos", interstitialAdUnitIdIos},
            {"bannersDisabled", bannersDisabled},
            {"bannerAdUnitIdAndroid", bannerAdUnitIdAndroid},
            {"bannerAdUnitIdIos", bannerAdUnitIdIos},
            {"interstitialTimer", interstitialTimer}};
}

// Anything but an object, null included, gives plain defaults without a log entry.
ApplovinMaxSettings ApplovinMaxSettings::FromJson(const nlohmann::json& json) {
    ApplovinMaxSettings settings;
    if (!json.is_object()) return settings;
    Read(json, "rewardedAdsDisabled", settings.rewardedAdsDisabled);
    Read(json, "rewardedAdUnitIdAndroid", settings.rewardedAdUnitIdAndroid);
    Read(json, "rewardedAdUnitIdIos", settings.rewardedAdUnitIdIos);
    Read(json, "interstitialsDisabled", settings.interstitialsDisabled);
    Read(json, "interstitialAdUnitIdAndroid", settings.interstitialAdUnitIdAndroid);
    Read(json, "interstitialAdUnitIdIos", settings.interstitialAdUnitIdIos);
    Read(json, "bannersDisabled", settings.bannersDisabled);
    Read(json, "bannerAdUnitIdAndroid", settings.bannerAdUnitIdAndroid);
    Read(json, "bannerAdUnitIdIos", settings.bannerAdUnitIdIos);
    Read(json, "interstitialTimer", settings.interstitialTimer);
    return settings;
}
