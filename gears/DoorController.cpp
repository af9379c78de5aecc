/*
 * Turns the leaf toward TargetRot a little each frame, while Apply picks that target from State.
 * Start and Update return early on an inert gear because RotNode may then be null.
 */
#include "gears/DoorController.h"

#include "gears/GearMotion.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

void DoorController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::Door;
    FindMarks();
    RotNode = Require(Root(), "DoorNode");
}

void DoorController::Start() {
    NoncentralBaseController::Start();
    if (IsInert()) return;
    Apply();
    // The door starts in the pose of its authored setting instead of swinging there.
    RotNode->SetLocalRotation(GearMotion::WithYW(RotNode->LocalRotation(), TargetRot));
}

void DoorController::Update() {
    NoncentralBaseController::Update();
    if (IsInert()) return;
    GearMotion::TurnLocal(*RotNode, TargetRot, RotSpeed, platform::Time::DeltaTime());
}

void DoorController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit();
}

void DoorController::Apply() {
    bool open = State == MarkState::Beneficial;
    // Y -0.7 with w 0.7 is a yaw of -90 degrees (twice atan2 of -0.7 and 0.7); y 0 with w 1 is no
    // turn.
    TargetRot.y = open ? -0.7f : 0.0f;
    TargetRot.w = open ? 0.7f : 1.0f;
    ShowMarks(open);
}
