/*
 * Reports rewarded-video events to analytics under the service's placement names, and holds them
 * back until the ad network is up. Init creates one persistent node; its Awake registers the
 * instance and starts a routine that polls the network, sends "game_start" and then sets
 * WrenAnalyticsEnabled. The static Track methods look only at that flag, not at the instance, and
 * each translates the game's video type into placement text before sending.
 */
#include "ads/WrenAnalyticsHelper.h"

#include "core/define/Common.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"

#include <array>

using platform::AnalyticsSdk;

namespace {
// Indexed by the numeric value of WrenRVPlacment, so the order here must match the enum:
// shop_unlock is 5 and is the sixth entry. A new placement needs both its enum value and its name
// at the same position.
constexpr std::array<std::string_view, 18> kPlacementNames{"unknown",      "currency_multiplier",
                                                           "currency",     "stats",
                                                           "level_reward", "shop_unlock",
                                                           "gacha",        "revive",
                                                           "skip",         "power_up",
                                                           "boost",        "premium_level",
                                                           "daily_reward", "energy",
                                                           "hint",         "meta",
                                                           "retry",        "premium_choice"};
constexpr const char* kNodeName = "__WREN_ANALYTICS_HELPER__";
}  // namespace

void WrenAnalyticsHelper::Init() {
    // Either sign of an existing helper, the registered instance or a node of that name, makes a
    // repeated call do nothing.
    if (Instance || platform::SceneManager::Find(kNodeName)) return;
    platform::Node* node = platform::Node::Create(kNodeName);
    node->AddComponent<WrenAnalyticsHelper>();
}

std::string_view WrenAnalyticsHelper::PlacementName(WrenRVPlacment placement) {
    const auto index = static_cast<std::size_t>(placement);
    // The cast to an unsigned type turns a negative value into a huge index, so this one
    // comparison catches both ends: -1 and 18 both give "unknown".
    return index < kPlacementNames.size() ? kPlacementNames[index] : kPlacementNames[0];
}

// Several video types share one placement, so the analytics text cannot be mapped back to a single
// type. The balloon and aircraft names are literals because the placement table has no entry for
// them. Types that break out of the switch, and values it does not list, are reported as
// "unknown".
std::string WrenAnalyticsHelper::ToWrenRewardedVideoPlacement(AdsManager::ERewardVideoType rvType) {
    using Type = AdsManager::ERewardVideoType;
    switch (rvType) {
        case Type::Level_Balloon:
            return "level_balloon";
        case Type::Level_Aircraft:
            return "level_aircraft";
        case Type::Multiplicity_Coin:
            return std::string(PlacementName(WrenRVPlacment::currency_multiplier));
        case Type::Level_Result_Skin:
        case Type::Level_TryOn_Skin:
        case Type::Level_TryOn_Pet:
            return std::string(PlacementName(WrenRVPlacment::level_reward));
        case Type::Into_Reward_Level:
            return std::string(PlacementName(WrenRVPlacment::premium_level));
        case Type::Shop_Skin:
        case Type::Shop_Pet:
            return std::string(PlacementName(WrenRVPlacment::shop_unlock));
        case Type::Level_Skip:
        case Type::Failed_Skip:
            return std::string(PlacementName(WrenRVPlacment::skip));
        case Type::Choose_Heaven:
        case Type::Choose_Hell:
            break;
    }
    return std::string(PlacementName(WrenRVPlacment::unknown));
}

void WrenAnalyticsHelper::TrackRewardedVideoStart(AdsManager::ERewardVideoType rvType,
                                                  std::string_view adNetwork) {
    // Events raised before the start-up routine has finished are dropped, not queued for later.
    if (!WrenAnalyticsEnabled) return;
    AnalyticsSdk::TrackEvent("reward_video_start",
                             {{"placement", ToWrenRewardedVideoPlacement(rvType)}, {"network", adNetwork}});
}

void WrenAnalyticsHelper::TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType rvType) {
    if (!WrenAnalyticsEnabled) return;
    AnalyticsSdk::TrackEvent("reward_video_collect", {{"placement", ToWrenRewardedVideoPlacement(rvType)}});
}

void WrenAnalyticsHelper::TrackRewardedVidoeStop(AdsManager::ERewardVideoType rvType,
                                                 std::string_view adNetwork) {
    if (!WrenAnalyticsEnabled) return;
    AnalyticsSdk::TrackEvent("reward_video_end",
                             {{"placement", ToWrenRewardedVideoPlacement(rvType)}, {"network", adNetwork}});
}

void WrenAnalyticsHelper::Awake() {
    // The first component to awake stays the registered one; a later one neither replaces it nor
    // starts a second polling routine, which would send "game_start" again.
    if (Instance) return;
    Instance = this;
    platform::SceneManager::DontDestroyOnLoad(GetNode());
    StartCoroutine(WaitForAdNetwork());
}

void WrenAnalyticsHelper::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one in place.
    if (Instance == this) Instance = nullptr;
}

platform::Routine WrenAnalyticsHelper::WaitForAdNetwork() {
    while (!Common::IsMaxSDKInitialized())
        co_await platform::Wait::Seconds(1);
    // Sent before the flag is set, so "game_start" precedes every rewarded-video event from this
    // class.
    AnalyticsSdk::TrackEvent("game_start");
    WrenAnalyticsEnabled = true;
}
