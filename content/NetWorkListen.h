#pragma once
// Retries reading the configuration once per second of unscaled time while the device has no network.
// Lives on its own long-lived node "NetWorkListen".
#include "platform/scene/Component.h"

class NetWorkListen : public platform::Component {
public:
    static constexpr float CheakGap = 1.0f;

    /// Creates the listener, or restarts the check of the existing one.
    static void Open();
    /// Destroys the listener's node.
    static void Close();
    static NetWorkListen* Instance();

    std::string TypeName() const override { return "NetWorkListen"; }
    void Update() override;

private:
    bool checking_ = true;
    float elapsed_ = 0.0f;
};
