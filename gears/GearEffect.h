#pragma once
// The short effects gears leave in the scene (hit sparks, broken glass, food puffs). A template that does
// not ship is skipped: the boot already reported it.
#include "core/helper/PreloadResourceData.h"
#include "platform/math/Vector3.h"

namespace platform {
class Node;
}

class GearEffect {
public:
    GearEffect() = delete;

    /// A clone of the effect at a world position, as a root of the scene; null when there is none.
    static platform::Node* Spawn(const PreloadResourceData::Template& effect,
                                 const platform::Vector3& position);
    /// Half a unit toward the camera from the node, where hit sparks show in front of the gear.
    static platform::Vector3 InFrontOf(const platform::Node& node);
};
