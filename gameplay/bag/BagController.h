#pragma once
// A thrown bag. It flies straight until it first touches a gear (SetHaveCollision turns gravity on) and
// is destroyed once it is a second old and has come to rest, fallen below the world or left the player
// far behind.
#include "core/define/ControllerType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Rigidbody;
class Node;
}  // namespace platform

class BagController : public platform::Component {
public:
    platform::Handle<platform::Rigidbody> BallBody;
    bool HaveCollision = false;
    /// Age in seconds before the removal checks start.
    float RemoveTime = 1.0f;
    float CurrentTime = 0;
    ControllerType OwnerType = ControllerType::Player;
    platform::Handle<platform::Node> PlayerNode;

    bool GetHaveCollision() const { return HaveCollision; }
    /// True switches the body's gravity on.
    void SetHaveCollision(bool v);
    ControllerType GetOwnerType() const { return OwnerType; }
    void SetOwnerType(ControllerType t) { OwnerType = t; }

    void Awake() override;
    void Update() override;
};
