#pragma once
// A platform that raises or lowers the item it carries: a beneficial lifter brings good food down into
// reach or lifts bad food out of it; a harmful one does the opposite.
#include "gears/NoncentralBaseController.h"
#include "platform/math/Vector3.h"

class LifterController : public NoncentralBaseController {
public:
    /// Root children "UpPos" and "DownPos": the two heights.
    platform::Handle<platform::Node> UpPos;
    platform::Handle<platform::Node> DownPos;
    /// The item it carries (a food pickup under the gear's node), whose change decides good or bad.
    platform::Handle<platform::Node> FoodPrefab;
    /// The item changes love or weight by zero or more.
    bool IsGoodItem = false;
    platform::Vector3 TargetPos;
    float MoveSpeed = 10;

    void Awake() override;
    void Update() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    void Apply() override;
};
