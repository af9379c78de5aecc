#pragma once
// A component type known to resource files: its registered name, how to make one, and its serialised
// fields. Registered once through ComponentRegistrar; lives for the whole process.
#include "platform/res/ComponentField.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();

    ComponentType(std::string name, Factory factory) : name_(std::move(name)), factory_(factory) {}

    const std::string& Name() const { return name_; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    const ComponentField* FindField(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentField>>& Fields() const { return fields_; }
    /// A second field of the same name is refused with an error line.
    void AddField(std::unique_ptr<ComponentField> field);

    /// A new component with the original's enabled flag and fields; references are left to refs.
    std::unique_ptr<Component> Clone(const Component& original, ReferenceTable& refs) const;

private:
    std::string name_;
    Factory factory_;
    std::vector<std::unique_ptr<ComponentField>> fields_;
};

}  // namespace platform
