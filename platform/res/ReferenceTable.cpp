/*
 * Sets object references in two phases: fields are queued while a tree is being built and filled
 * once it is complete. File references go through Expect to ResolveIds, which matches text ids.
 * Clone references go to ResolveClones, which matches original pointers against their
 * counterparts.
 */
#include "platform/res/ReferenceTable.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

bool ReferenceTable::AddId(std::string id, Node* node) {
    for (const auto& [known, _] : ids_)
        if (known == id) return false;
    ids_.emplace_back(std::move(id), node);
    return true;
}

void ReferenceTable::Expect(std::string reference, void* field, Assign assign) {
    // The location is copied now, because location_ will have moved on by the time ResolveIds
    // reports an error.
    expected_.push_back({std::move(reference), field, assign, location_});
}

void ReferenceTable::ResolveIds(const std::string& file) {
    for (const Expected& expected : expected_) {
        std::string_view reference = expected.Reference;
        std::string_view id = reference.substr(0, reference.find('/'));
        // "door/Hinge" splits into id "door" and child path "Hinge"; without a slash the whole
        // text is the id.
        std::string_view childPath = id.size() < reference.size() ? reference.substr(id.size() + 1) : "";
        Node* node = nullptr;
        for (const auto& [known, target] : ids_)
            if (known == id) node = target;
        if (node && !childPath.empty()) node = node->Find(childPath);
        if (!node) {
            Log::Error("{}: {}: no node with id '{}' in this file", file, expected.Location,
                       expected.Reference);
            continue;
        }
        if (!expected.Set(expected.Field, node))
            Log::Error("{}: {}: node '{}' has no component of the field's type", file, expected.Location,
                       expected.Reference);
    }
    expected_.clear();
}

void ReferenceTable::ResolveClones() {
    if (remaps_.empty()) return;
    std::sort(counterparts_.begin(), counterparts_.end());
    for (const Remapped& remap : remaps_) {
        auto it =
            std::lower_bound(counterparts_.begin(), counterparts_.end(), remap.Original,
                             [](const auto& pair, const Object* original) { return pair.first < original; });
        // An original without a counterpart lies outside the cloned tree, so its field is left
        // untouched.
        if (it != counterparts_.end() && it->first == remap.Original) remap.Set(remap.Field, it->second);
    }
    remaps_.clear();
}

}  // namespace platform
