#pragma once
// References between objects of one resource file or one clone, collected while the tree is built and
// set once the whole tree exists, so a field may name a node that comes later in the file.
#include "platform/scene/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class Node;

class ReferenceTable {
public:
    /// Sets the field to target (a Node for file references; the clone's counterpart for clones). False
    /// when target cannot serve (a node without the component the field wants).
    using Assign = bool (*)(void* field, Object* target);

    /// Where the field being read sits ("node 'A/B' component 'Door' field 'Target'"), for error lines.
    void SetLocation(std::string location) { location_ = std::move(location); }
    const std::string& Location() const { return location_; }

    // --- Resource files: references by "id", optionally followed by a child path ("door/Hinge") ---
    /// False when the id is already taken in this file.
    bool AddId(std::string id, Node* node);
    void Expect(std::string reference, void* field, Assign assign);
    /// Sets every expected reference; one error line naming file and field for each that cannot be set.
    void ResolveIds(const std::string& file);

    // --- Clones: references into the cloned tree move to the clone, others keep their target ---
    void AddCounterpart(const Object* original, Object* clone) {
        counterparts_.emplace_back(original, clone);
    }
    void Remap(const Object* original, void* field, Assign assign) {
        remaps_.push_back({original, field, assign});
    }
    void ResolveClones();

private:
    struct Expected {
        std::string Reference;
        void* Field;
        Assign Set;
        std::string Location;
    };
    struct Remapped {
        const Object* Original;
        void* Field;
        Assign Set;
    };

    std::string location_;
    std::vector<std::pair<std::string, Node*>> ids_;
    std::vector<Expected> expected_;
    std::vector<std::pair<const Object*, Object*>> counterparts_;
    std::vector<Remapped> remaps_;
};

}  // namespace platform
