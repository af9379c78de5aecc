#pragma once
// A glass wall on the layer "GlassWall": while it stands it stops bags and hides the gears behind it from
// the NPC's aim. A hit shatters it and removes the whole gear.
#include "gears/BaseController.h"

class GlassWallController : public BaseController {
public:
    void Awake() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;
};
