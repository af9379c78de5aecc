#pragma once
// A pole ("Pole") that swings across to one lane. Green means it now stands on the NPC's side.
#include "gears/SideTurnController.h"

class HandrailController : public SideTurnController {
public:
    HandrailController() { TargetRot = {0, 0, 0, 0}; }  // no pose until it stands on a side

    void Awake() override;

protected:
    const char* TurningNodeName() const override { return "Pole"; }
    void ShowSideMarks() override;
};
