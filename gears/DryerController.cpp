/*
 * Shows or hides TrickNode together with the marks when State flips; passing true to ToggleHit
 * plays the sound after Apply instead of before it.
 */
#include "gears/DryerController.h"

#include "platform/scene/Node.h"

void DryerController::Awake() {
    NoncentralBaseController::Awake();
    GearType = ::GearType::Dryer;
    FindMarks();
    TrickNode = Require(Root(), "Trick");
}

void DryerController::CollisionEnterFunc(const platform::Collision&) {
    ToggleHit(true);
}

void DryerController::Apply() {
    bool beneficial = State == MarkState::Beneficial;
    ShowMarks(beneficial);
    TrickNode->SetActive(beneficial);
}
