#pragma once
// Holds a marker node for content tools; no behaviour.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Node;
}

class AdjustPointController : public platform::Component {
public:
    platform::Handle<platform::Node> AdjustPointNode;
};
