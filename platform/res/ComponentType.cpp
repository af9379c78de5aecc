/*
 * Keeps a component type's serialised fields in the order they were added and finds them by a
 * linear search on the name. AddField uses the same search to keep names unique, so a lookup has
 * one possible answer.
 */
#include "platform/res/ComponentType.h"

#include "platform/log/Log.h"

namespace platform {

const ComponentField* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_)
        if (field->Name() == name) return field.get();
    return nullptr;
}

// The field must not be null, since its name is read first. A refused field is destroyed on
// return, as the parameter owns it.
void ComponentType::AddField(std::unique_ptr<ComponentField> field) {
    if (FindField(field->Name())) {
        Log::Error("Component type '{}' declares the field '{}' twice; the second is ignored", name_,
                   field->Name());
        return;
    }
    fields_.push_back(std::move(field));
}

std::unique_ptr<Component> ComponentType::Clone(const Component& original, ReferenceTable& refs) const {
    std::unique_ptr<Component> clone = factory_();
    clone->SetEnabled(original.Enabled());
    for (const auto& field : fields_)
        field->Copy(original, *clone, refs);
    return clone;
}

}  // namespace platform
