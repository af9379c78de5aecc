#pragma once
// Food that a gear releases to tumble under real physics (a glass box's contents, a valve's load): a solid
// body with gravity, spinning a little so the pile looks loose.
#include "platform/math/Vector3.h"

namespace platform {
class Node;
}

class LooseFood {
public:
    LooseFood() = delete;

    /// The layer of a glass box's food ("GlassBoxFood").
    static constexpr int GlassBoxFoodLayer = 18;

    /// A clone of the template at position as a root of the scene, on layer (or the template's own layer
    /// for -1), with solid colliders and a body under gravity turning at (r, r, r), r in [1, 5].
    static platform::Node* Spawn(const platform::Node& food, const platform::Vector3& position,
                                 int layer = -1);
};
