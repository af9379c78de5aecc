#pragma once
// A turning table ("Cylinder") with food under "FoodNode" that faces one lane. Green means the food now
// faces the side it is good for, seen from the player (good food toward the player, bad toward the NPC).
#include "gears/SideTurnController.h"

class TurntableController : public SideTurnController {
public:
    platform::Handle<platform::Node> FoodNode;

    void Awake() override;

protected:
    const char* TurningNodeName() const override { return "Cylinder"; }
    void ShowSideMarks() override;
};
