#pragma once
// A glass box full of food: a hit shatters it and the food tumbles free onto the lane. When the player
// chooses heaven or hell, the boxes on the player's side empty (their food does not suit the new track).
#include "core/define/LevelChangeType.h"
#include "gears/NoncentralBaseController.h"

#include <vector>

class GlassBoxController : public NoncentralBaseController {
public:
    /// Root child "ObjectNode", where the food starts.
    platform::Handle<platform::Node> ObjectNode;
    /// Item templates it fills itself with when it appears.
    std::vector<const platform::Node*> FoodPrefabList;
    std::vector<platform::Handle<platform::Node>> FoodList;

    void Awake() override;
    void OnDestroy() override;
    void ShowFunction() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

private:
    void OnChangeLevel(LevelChangeType type);

    // The choice arrives as the level starts, before most boxes appear: it must hold for food made later.
    bool emptied_ = false;
};
