/*
 * A side-turning gear that also holds food and whose marks depend on State and Stand together.
 */
#include "gears/TurntableController.h"

void TurntableController::Awake() {
    SideTurnController::Awake();
    GearType = ::GearType::Turntable;
    // RotNode is filled by the base Awake, so this lookup must follow it.
    FoodNode = Require(RotNode.Get(), "FoodNode");
}

void TurntableController::ShowSideMarks() {
    // True when both tests agree: harmful food facing the Npc gives false == false, so true.
    ShowMarks((State == MarkState::Beneficial) == (Stand == MarkStand::Player));
}
