/*
 * A side-turning gear whose marks follow Stand alone and ignore State.
 */
#include "gears/HandrailController.h"

void HandrailController::Awake() {
    SideTurnController::Awake();
    GearType = ::GearType::Handrail;
}

void HandrailController::ShowSideMarks() {
    ShowMarks(Stand == MarkStand::Npc);
}
