/*
 * Copies a node tree depth first: each node, then its components, then its children. While
 * copying, a ReferenceTable collects pairs of original and copy together with the handles that may
 * need redirecting. Those are settled in one pass at the end, because a component may refer to a
 * node or component that is copied after it.
 */
#include "platform/res/NodeCloner.h"

#include "platform/log/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/ReferenceTable.h"
#include "platform/scene/Node.h"

namespace platform {
namespace {

Node* CloneTree(const Node& original, Node* parent, std::string name, ReferenceTable& refs) {
    Node* clone = Node::Create(std::move(name), parent);
    refs.AddCounterpart(&original, clone);
    // Pose and flags before children and components, so nothing is recomputed or activated twice.
    clone->SetLocalPosition(original.LocalPosition());
    clone->SetLocalRotation(original.LocalRotation());
    clone->SetLocalScale(original.LocalScale());
    if (original.Tag() != clone->Tag()) clone->SetTag(original.Tag());
    clone->SetLayer(original.Layer());
    if (!original.ActiveSelf()) clone->SetActive(false);
    for (const auto& component : original.Components()) {
        // Objects already marked for destruction are left out, here and among the children below,
        // so the copy holds only what is meant to stay.
        if (component->IsPendingDestroy()) continue;
        const Component& object = *component;  // typeid of a plain reference: no side effect to evaluate
        const ComponentType* type = ComponentRegistry::Find(typeid(object));
        // An unregistered component is dropped from the copy with a warning; the rest of the tree
        // is still copied.
        if (!type) {
            Log::Warning("Instantiate: component '{}' on '{}' is not registered and is not copied",
                         component->TypeName(), original.Path());
            continue;
        }
        refs.AddCounterpart(component.get(), &type->Clone(*component, *clone, refs));
    }
    for (int i = 0; i < original.ChildCount(); ++i) {
        const Node& child = *original.GetChild(i);
        if (!child.IsPendingDestroy()) CloneTree(child, clone, child.Name(), refs);
    }
    return clone;
}

}  // namespace

Node* NodeCloner::Clone(const Node& original, Node* parent, std::string rootName) {
    ReferenceTable refs;
    Node* clone = CloneTree(original, parent, std::move(rootName), refs);
    // Must follow the whole of CloneTree: before that, some counterparts do not exist yet.
    refs.ResolveClones();
    return clone;
}

}  // namespace platform
