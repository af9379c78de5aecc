#pragma once
// The small effects a character shows: the love or hate emoji under its "EffectNode", the eat effect
// above a touched pickup, and any template parented at a node's origin. A missing template or node does
// nothing.
#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"

namespace platform {
class Node;
}
class CharacterBaseController;

class EffectSpawner {
public:
    EffectSpawner() = delete;

    /// The love emoji when rose, else the hate emoji, at local (0, 0, 0) under the owner's EffectNode.
    static void Emoji(const CharacterBaseController& owner, bool rose);
    /// A clone of the template under parent at local (0, 0, 0).
    static platform::Node* AtOrigin(const platform::Handle<const platform::Node>& effect, platform::Node* parent);
    /// A clone of the template at a world position, as a scene root.
    static platform::Node* AtWorld(const platform::Handle<const platform::Node>& effect,
                                   const platform::Vector3& position);
};
