#pragma once
// A button that opens the ad network's consent flow again.
//
// Main thread only.
#include "platform/scene/Component.h"

namespace platform {
class Image;
}

class GDPRButton : public platform::Component {
public:
    /// The button's own image, found when first enabled.
    platform::Image* img = nullptr;

    void OnEnable() override;

private:
    bool wired_ = false;
};
