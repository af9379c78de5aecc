#pragma once
// Two sets of food on a stand, of which one shows: the beneficial set while beneficial, the harmful set
// while harmful. A hit swaps them with a puff on every item that appears.
#include "gears/NoncentralBaseController.h"

class GroupController : public NoncentralBaseController {
public:
    platform::Handle<platform::Node> FoodNode;
    platform::Handle<platform::Node> BeneficialFoodNode;
    platform::Handle<platform::Node> HarmfulFoodNode;
    /// Root children "BlanketNode" and "Carpet": decoration, optional.
    platform::Handle<platform::Node> BlanketNode;
    platform::Handle<platform::Node> CarpetNode;

    void Awake() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    void Apply() override;
};
