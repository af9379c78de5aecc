/*
 * Clones effect templates into the scene and works out where a hit spark goes, for the gears to
 * call when struck.
 */
#include "gears/GearEffect.h"

#include "platform/res/Resources.h"
#include "platform/scene/Node.h"

platform::Node* GearEffect::Spawn(const PreloadResourceData::Template& effect,
                                  const platform::Vector3& position) {
    const platform::Node* original = effect.Get();
    // A missing template or a failed clone gives null, so callers may ignore the result.
    if (!original) return nullptr;
    platform::Node* clone = platform::Resources::Instantiate(*original);
    if (clone) clone->SetPosition(position);
    return clone;
}

platform::Vector3 GearEffect::InFrontOf(const platform::Node& node) {
    // A node at z 3 gives a point at z 2.5.
    return node.Position() - platform::Vector3{0, 0, 0.5f};
}
