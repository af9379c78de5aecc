#pragma once
// The base of the gears that move between the lanes (turntable, handrail): a hit flips Stand and turns
// the gear's turning node half a turn to the other side. Facing the player's side is the authored pose;
// a gear in the middle keeps its authored pose and never turns.
#include "gears/NoncentralBaseController.h"
#include "platform/math/Quaternion.h"

class SideTurnController : public NoncentralBaseController {
public:
    platform::Handle<platform::Node> RotNode;
    platform::Quaternion TargetRot = platform::Quaternion::Identity();
    float RotSpeed = 7;

    static constexpr platform::Quaternion PlayerSide{0, 0, 0, 1};
    static constexpr platform::Quaternion NpcSide{0, -1, 0, 0};

    void Awake() override;
    void Update() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    /// The root child that turns.
    virtual const char* TurningNodeName() const = 0;
    /// The marks for the side the gear now stands on.
    virtual void ShowSideMarks() = 0;

    void Toggle() override;
    void Apply() override;
};
