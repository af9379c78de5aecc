#include "ads/RewardAdsManager.h"

void RewardAdsManager::ShowRewardAds(AdsManager::ERewardVideoType type, std::function<void(bool)> onRewardClose,
                                     std::function<void()> onErrorFun, const platform::Component*) {
    if (!AdsManager::ShowRewardedVideo(type, nullptr, std::move(onRewardClose)) && onErrorFun) onErrorFun();
}
