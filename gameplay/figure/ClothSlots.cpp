/*
 * Finds slot nodes by building their names, then shows one of them by its number. The list
 * position carries the slot number (position k is slot k + 1), so Collect and Dress depend on the
 * same order.
 */
#include "gameplay/figure/ClothSlots.h"

#include "core/define/ConstantDefine.h"
#include "core/tables/ClothTemplate.h"
#include "platform/scene/Node.h"

#include <string>

ClothSlots::NodeList ClothSlots::Collect(const platform::Node& parent, GenderType gender) {
    const std::string prefix = gender == GenderType::Boy ? "Role_Man" : "Role_Woman";
    NodeList slots;
    for (int slot = 1; slot <= ConstantDefine::MaxSkinCount; ++slot) {
        std::string name = prefix;
        // Numbers are padded to two digits: slot 7 looks for "Role_Man07", slot 12 for
        // "Role_Man12".
        if (slot < 10) name += '0';
        name += std::to_string(slot);
        platform::Node* found = nullptr;
        for (int i = 0; i < parent.ChildCount() && !found; ++i)
            if (parent.GetChild(i)->Name() == name) found = parent.GetChild(i);
        // Added even when null, since leaving out a missing slot would shift the later nodes to
        // wrong numbers.
        slots.emplace_back(found);
    }
    return slots;
}

void ClothSlots::Dress(const NodeList& slots, int slot) {
    for (std::size_t k = 0; k < slots.size(); ++k)
        if (platform::Node* node = slots[k].Get()) node->SetActive(static_cast<int>(k) + 1 == slot);
}

void ClothSlots::DressCloth(const NodeList& boySlots, const NodeList& girlSlots, int clothId) {
    const ClothTemplate* row = ClothTemplate::Tem(clothId);
    if (!row) return;
    if (row->Gender == static_cast<int>(GenderType::Girl)) Dress(girlSlots, row->ClothIndex);
    else if (row->Gender == static_cast<int>(GenderType::Boy)) Dress(boySlots, row->ClothIndex);
}
