/*
 * Turns a node between two fixed poses as Stand changes. Awake snaps to the starting side, Apply
 * only picks a new target, and Update eases toward it each frame. Derived classes supply the
 * node's name and the marks.
 */
#include "gears/SideTurnController.h"

#include "gears/GearMotion.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {
// False for the middle, which shuts off turning, targets and side marks alike.
bool OnASide(MarkStand stand) {
    return stand == MarkStand::Player || stand == MarkStand::Npc;
}
}  // namespace

void SideTurnController::Awake() {
    NoncentralBaseController::Awake();
    FindMarks();
    RotNode = Require(Root(), TurningNodeName());
    if (IsInert() || !OnASide(Stand)) return;
    // It starts facing its side at once instead of turning there.
    TargetRot = Stand == MarkStand::Player ? PlayerSide : NpcSide;
    // Keeps the authored x and z; for the Npc side y becomes -1 and w 0, half a turn.
    RotNode->SetLocalRotation(GearMotion::WithYW(RotNode->LocalRotation(), TargetRot));
}

void SideTurnController::Update() {
    NoncentralBaseController::Update();
    if (IsInert() || !OnASide(Stand)) return;
    // At RotSpeed 7 and a 1/60 s frame this covers about 11% of the remaining angle.
    GearMotion::TurnLocal(*RotNode, TargetRot, RotSpeed, platform::Time::DeltaTime());
}

void SideTurnController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit();
}

void SideTurnController::Toggle() {
    ToggleStand();
}

void SideTurnController::Apply() {
    if (!OnASide(Stand)) return;
    TargetRot = Stand == MarkStand::Player ? PlayerSide : NpcSide;
    ShowSideMarks();
}
