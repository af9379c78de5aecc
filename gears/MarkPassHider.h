#pragma once
// A gear's floating mark: once the player's couple has walked past it, it shrinks away, so a mark that no
// longer matters never hangs between the camera and the couples.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Node;
}

class MarkPassHider : public platform::Component {
public:
    void Start() override;
    void Update() override;

private:
    platform::Handle<platform::Node> player_;
    bool hidden_ = false;
};
