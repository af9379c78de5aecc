#pragma once
// A spectator beside the track: watches the player's couple until the result timeline says stop.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Node;
}

class SpectatorController : public platform::Component {
public:
    platform::Handle<platform::Node> Player;
    bool IsOverLookAt = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
