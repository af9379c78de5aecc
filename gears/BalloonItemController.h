#pragma once
// A balloon above a lane holding an item under "ClothPoint": the first bag of either couple bursts it and
// the item drops straight down onto the lane, where the couple walking through picks it up.
#include "gears/NoncentralBaseController.h"

class BalloonItemController : public NoncentralBaseController {
public:
    platform::Handle<platform::Node> ClothPoint;
    /// The held item: the first child of "ClothPoint" at creation, if any.
    platform::Handle<platform::Node> ClothObj;

    /// The layer a dropped item falls on ("DropItem").
    static constexpr int DropItemLayer = 12;

    void Awake() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

private:
    void DropItem(platform::Node& item);
};
