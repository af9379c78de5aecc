#pragma once
// An effect that removes its own object after RemoveTime seconds.
#include "platform/scene/Component.h"

class ParticleAutoRemove : public platform::Component {
public:
    float RemoveTime = 2.0f;
    float CurrentTime = 0;

    void Update() override;
};
