#pragma once
// A dryer whose "Trick" part shows while it is beneficial.
#include "gears/NoncentralBaseController.h"

class DryerController : public NoncentralBaseController {
public:
    platform::Handle<platform::Node> TrickNode;

    void Awake() override;
    void CollisionEnterFunc(const platform::Collision& collision) override;

protected:
    void Apply() override;
};
