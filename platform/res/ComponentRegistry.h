#pragma once
// The component types that resource files may name, by registered name and by C++ type. Types register
// themselves with a ComponentRegistrar in their own .cpp, before main runs. Main thread only after that.
#include "platform/res/ComponentType.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

class ComponentRegistry {
public:
    /// A new type, or the one already registered under name (with an error line if it is another C++ type).
    static ComponentType& Register(std::string name, const std::type_info& type,
                                   ComponentType::Factory factory);

    /// Null when no type is registered under the name.
    static const ComponentType* Find(std::string_view name);
    /// The registered type of a C++ type exactly (not of its bases), or null.
    static const ComponentType* Find(const std::type_info& type);
};

}  // namespace platform
