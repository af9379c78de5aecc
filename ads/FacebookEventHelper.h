#pragma once
// Starts the social service once the ad network is ready and reports app activations to it. Lives on a
// node kept across scene loads.
//
// Main thread only.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class FacebookEventHelper : public platform::Component {
public:
    static inline FacebookEventHelper* Instance = nullptr;
    bool IsWrenVersion = false;

    /// Creates the persistent node "__FACEBOOK_EVENT_HELPER__" with this component unless one exists.
    static void Init();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static platform::Routine StartAfterAdNetwork();
};
