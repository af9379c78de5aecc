#pragma once
// A component type known to resource files: its registered name, how to make one, and its serialised
// fields. Registered once through ComponentRegistrar; lives for the whole process.
#include "platform/res/ComponentField.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

class Node;

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();

    ComponentType(std::string name, const std::type_info& type, Factory factory)
        : name_(std::move(name)), type_(type), factory_(factory) {}

    const std::string& Name() const { return name_; }
    /// True when this is the registration of that C++ type.
    bool Is(const std::type_info& type) const { return type_ == type; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    const ComponentField* FindField(std::string_view name) const;
    const std::vector<std::unique_ptr<ComponentField>>& Fields() const { return fields_; }
    /// A second field of the same name is refused with an error line.
    void AddField(std::unique_ptr<ComponentField> field);

    /// A new component on node with the original's enabled flag and fields; references are left to refs.
    /// It joins the node before its fields are set, since setters may consult the node.
    Component& Clone(const Component& original, Node& node, ReferenceTable& refs) const;

private:
    std::string name_;
    std::type_index type_;
    Factory factory_;
    std::vector<std::unique_ptr<ComponentField>> fields_;
};

}  // namespace platform
