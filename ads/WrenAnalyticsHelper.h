#pragma once
// Starts analytics reporting once the ad network is ready and names rewarded-video placements in the
// analytics vocabulary. Lives on a node kept across scene loads.
//
// Main thread only.
#include "ads/AdsManager.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

class WrenAnalyticsHelper : public platform::Component {
public:
    /// The analytics service's rewarded-video placements; the text sent is the member's name.
    enum class WrenRVPlacment : std::int32_t {
        unknown = 0,
        currency_multiplier = 1,
        currency = 2,
        stats = 3,
        level_reward = 4,
        shop_unlock = 5,
        gacha = 6,
        revive = 7,
        skip = 8,
        power_up = 9,
        boost = 10,
        premium_level = 11,
        daily_reward = 12,
        energy = 13,
        hint = 14,
        meta = 15,
        retry = 16,
        premium_choice = 17,
    };

    /// The attribution event of every interstitial handed to the network; a setting of the account.
    static constexpr std::string_view InterstitialEventToken = "intfin";

    static inline WrenAnalyticsHelper* Instance = nullptr;
    /// False until the start-up routine has seen the ad network initialised.
    static inline bool WrenAnalyticsEnabled = false;

    /// Creates the persistent node "__WREN_ANALYTICS_HELPER__" with this component unless one exists.
    static void Init();

    static std::string_view PlacementName(WrenRVPlacment placement);
    static std::string ToWrenRewardedVideoPlacement(AdsManager::ERewardVideoType rvType);
    static void TrackRewardedVideoStart(AdsManager::ERewardVideoType rvType, std::string_view adNetwork);
    static void TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType rvType);
    static void TrackRewardedVidoeStop(AdsManager::ERewardVideoType rvType, std::string_view adNetwork);

    void Awake() override;
    void OnDestroy() override;

private:
    static platform::Routine WaitForAdNetwork();
};
