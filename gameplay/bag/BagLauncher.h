#pragma once
// Throws one bag: a clone of a bag template at origin, owned by a couple, flying toward target at speed,
// spinning, with gravity on or off. A missing template logs an error and throws nothing.
#include "core/define/ControllerType.h"
#include "platform/math/Vector3.h"

namespace platform {
class Node;
}

class BagLauncher {
public:
    BagLauncher() = delete;

    /// The new bag, or null.
    static platform::Node* Launch(const platform::Node* bagTemplate, ControllerType owner,
                                  const platform::Vector3& origin, const platform::Vector3& target, float speed,
                                  bool useGravity);
};
