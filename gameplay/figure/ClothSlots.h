#pragma once
// The cloth slot nodes of a figure ("Role_Man01"…, "Role_Woman01"…, direct children) and dressing one
// slot: exactly the node of that slot is shown, every other slot of the figure hidden.
#include "core/define/GenderType.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace platform {
class Node;
}

class ClothSlots {
public:
    ClothSlots() = delete;
    using NodeList = std::vector<platform::Handle<platform::Node>>;

    /// Slots 1…MaxSkinCount of that gender under parent, in slot order; a missing slot stays empty.
    static NodeList Collect(const platform::Node& parent, GenderType gender);
    /// Slot numbers are 1-based; a slot outside the list hides them all.
    static void Dress(const NodeList& slots, int slot);
    /// Dresses the slot of a cloth row on the matching list; an unknown cloth id or gender does nothing.
    static void DressCloth(const NodeList& boySlots, const NodeList& girlSlots, int clothId);
};
