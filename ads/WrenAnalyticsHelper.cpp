#include "ads/WrenAnalyticsHelper.h"

void WrenAnalyticsHelper::Init() {}

std::string_view WrenAnalyticsHelper::PlacementName(WrenRVPlacment) {
    return "unknown";
}

std::string WrenAnalyticsHelper::ToWrenRewardedVideoPlacement(AdsManager::ERewardVideoType) {
    return "unknown";
}

void WrenAnalyticsHelper::TrackRewardedVideoStart(AdsManager::ERewardVideoType, std::string_view) {}
void WrenAnalyticsHelper::TrackRewardedVideoRewardUser(AdsManager::ERewardVideoType) {}
void WrenAnalyticsHelper::TrackRewardedVidoeStop(AdsManager::ERewardVideoType, std::string_view) {}

void WrenAnalyticsHelper::Awake() {}
void WrenAnalyticsHelper::OnDestroy() {}
