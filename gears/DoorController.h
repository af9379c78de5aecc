#pragma once
// A door across a lane: open (turned a quarter) when beneficial, shut when harmful. A hit swings it.
#include "gears/NoncentralBaseController.h"
#include "platform/math/Quaternion.h"

class DoorController : public NoncentralBaseController {
public:
    /// Root child "DoorNode", the turning leaf.
    platform::Handle<platform::Node> RotNode;
    platform::Quaternion TargetRot = platform::Quaternion::Identity();
    float RotSpeed = 7;

    void Awake() override;
    void Start() override;
    void Update() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    void Apply() override;
};
