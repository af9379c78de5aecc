#pragma once
// A valve holding food on a rail: the first hit tips the rail and pushes the food out sideways onto the
// lane; later hits do nothing. Its component sits one level deeper than other gears (the root is the
// grandparent of its node).
#include "gears/BaseController.h"

#include <vector>

namespace platform {
class Rigidbody;
}

class ValveController : public BaseController {
public:
    /// Root children "Rail" (which tips) and "ObjectNode" (where the food starts).
    platform::Handle<platform::Node> RailNode;
    platform::Handle<platform::Node> ObjectNode;
    const platform::Node* FoodPrefab = nullptr;
    int Count = 6;
    bool IsHit = false;
    std::vector<platform::Handle<platform::Rigidbody>> RigidList;

    void Awake() override;
    void ShowFunction() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;
};
