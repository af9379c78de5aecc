#pragma once
// The screens' single entry for rewarded videos: adds the connectivity check and the no-connection
// message to AdsManager::ShowRewardedVideo.
//
// Main thread only.
#include "ads/AdsManager.h"

#include <functional>

namespace platform {
class Component;
}

class RewardAdsManager {
public:
    RewardAdsManager() = delete;

    /// Ends with exactly one of onRewardClose(true), onRewardClose(false) or onErrorFun(). With an owner,
    /// the answer is dropped (and logged) once the owner has been destroyed, so no callback reaches a
    /// screen that is gone.
    static void ShowRewardAds(AdsManager::ERewardVideoType type, std::function<void(bool)> onRewardClose,
                              std::function<void()> onErrorFun, const platform::Component* owner = nullptr);
};
