/*
 * Delays the social service until the ad network reports itself ready. Init creates one persistent
 * node, whose Awake starts a routine that asks once a second and then initializes the service if
 * nothing else has done so.
 */
#include "ads/FacebookEventHelper.h"

#include "core/define/Common.h"
#include "platform/log/Log.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Wait.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AnalyticsSdk.h"

using platform::Log;
using platform::SocialSdk;

namespace {
constexpr const char* kNodeName = "__FACEBOOK_EVENT_HELPER__";

void OnInitComplete() {
    if (SocialSdk::IsInitialized()) {
        Log::Info("Success to Initialize the Facebook SDK");
        SocialSdk::ActivateApp();
    } else {
        Log::Info("Failed to Initialize the Facebook SDK");
    }
}
}  // namespace

void FacebookEventHelper::Init() {
    // The search by name also covers a node that exists while Instance is not set.
    if (Instance || platform::SceneManager::Find(kNodeName)) return;
    platform::Node::Create(kNodeName)->AddComponent<FacebookEventHelper>();
}

void FacebookEventHelper::Awake() {
    // A second component stays idle: it starts no routine and does not replace Instance.
    if (Instance) return;
    Instance = this;
    platform::SceneManager::DontDestroyOnLoad(GetNode());
    IsWrenVersion = true;
    StartCoroutine(StartAfterAdNetwork());
}

void FacebookEventHelper::OnDestroy() {
    // Destroying such a duplicate must not clear the pointer to the active one.
    if (Instance == this) Instance = nullptr;
}

void FacebookEventHelper::OnApplicationPause(bool paused) {
    if (paused && SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
}

platform::Routine FacebookEventHelper::StartAfterAdNetwork() {
    while (!Common::IsMaxSDKInitialized()) {
        Log::Info("Max SDK Not Initialized. Delay Facebook Initialization.");
        co_await platform::Wait::Seconds(1);
    }
    Log::Info("Start Facebook SDK Initialization after Max SDK Initialization.");
    // Asked after the wait, because the service may have been initialized in the meantime.
    if (!SocialSdk::IsInitialized()) SocialSdk::Init(OnInitComplete);
}
