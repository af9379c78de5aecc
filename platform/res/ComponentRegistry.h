#pragma once
// The component types that resource files may name, by registered name and by C++ type. The engine's own
// types join before the first lookup (EngineComponents); each game layer registers its types from one
// function that the program calls at start-up (ComponentRegistrar.h). Main thread only.
#include "platform/res/ComponentType.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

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
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace platform
