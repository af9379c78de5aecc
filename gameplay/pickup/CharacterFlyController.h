#pragma once
// A wind zone (tag "Wind"): lifts the couple to FlyLocalHeight; ChangeNeedRecover asks for the way back
// down later.
#include "platform/scene/Component.h"

class CharacterFlyController : public platform::Component {
public:
    float FlyLocalHeight = 5;
    bool ChangeNeedRecover = false;
};
