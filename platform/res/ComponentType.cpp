#include "platform/res/ComponentType.h"

#include "platform/log/Log.h"
#include "platform/scene/Node.h"

namespace platform {

const ComponentField* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_)
        if (field->Name() == name) return field.get();
    return nullptr;
}

void ComponentType::AddField(std::unique_ptr<ComponentField> field) {
    if (FindField(field->Name())) {
        Log::Error("Component type '{}' declares the field '{}' twice; the second is ignored", name_,
                   field->Name());
        return;
    }
    fields_.push_back(std::move(field));
}

Component& ComponentType::Clone(const Component& original, Node& node, ReferenceTable& refs) const {
    std::unique_ptr<Component> owned = factory_();
    owned->SetEnabled(original.Enabled());
    Component& clone = *node.AddComponent(std::move(owned));
    for (const auto& field : fields_)
        field->Copy(original, clone, refs);
    return clone;
}

}  // namespace platform
