#pragma once
// The golden road of the extension run: while the run lasts it carries the player's couple on in its
// result pose, through the multiplier gates, until the glass mark at its end stops the run.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Node;
}

class ExtendCarrier : public platform::Component {
public:
    float Speed = 6.0f;  // the walking speed of the level, so the finish flows on without a jolt
    platform::Handle<platform::Node> Player;

    void Awake() override;
    void Update() override;
};
