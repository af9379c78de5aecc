/*
 * Asks for a rewarded video on behalf of a screen that may be gone before the answer comes. Both
 * callbacks are first tied to the requesting component. An offline device then ends the request
 * with a message box and the error callback; otherwise the request goes on to AdsManager.
 */
#include "ads/RewardAdsManager.h"

#include "ads/WrenMaxSdk.h"
#include "core/define/Common.h"
#include "core/ui/MessageBox.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace {

// The answer reaches the requester only while it exists.
template <class... Args>
std::function<void(Args...)> WhileAlive(std::function<void(Args...)> callback,
                                        const platform::Component* owner) {
    // An empty callback must stay empty: once wrapped it would pass the caller's "if (onError)"
    // test and throw when called. Without an owner the callback runs unguarded.
    if (!owner || !callback) return callback;
    platform::Handle<const platform::Component> handle(owner);
    return [handle, callback = std::move(callback)](Args... args) {
        if (handle.IsUsable())
            callback(args...);
        else
            platform::Log::Info("RewardAdsManager: the requester is gone; its answer is dropped");
    };
}

}  // namespace

void RewardAdsManager::ShowRewardAds(AdsManager::ERewardVideoType type,
                                     std::function<void(bool)> onRewardClose,
                                     std::function<void()> onErrorFun, const platform::Component* owner) {
    auto onError = WhileAlive(std::move(onErrorFun), owner);
    if (platform::Device::InternetReachability() == platform::NetworkReachability::NotReachable) {
        MessageBox::Create(Common::GetString("ui_error_1"));
        if (onError) onError();
        return;
    }
    // Too late for this request; the next one finds it ready.
    if (!WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded))
        WrenMaxSdk::LoadAds(WrenMaxSdk::AdType::Rewarded);
    // A false result is answered here through onError, as no network answer is waited for.
    if (!AdsManager::ShowRewardedVideo(type, nullptr, WhileAlive(std::move(onRewardClose), owner)) && onError)
        onError();
}
