/*
 * Holds one process-wide table of component types with two indexes, by registered name and by
 * exact C++ type. Register fills both. The lookups and Names first run
 * EngineComponents::RegisterAll, so the engine's types are present even if nothing else has
 * registered them. Register does not, because the engine's registration functions arrive here from
 * inside RegisterAll and would re-enter it.
 */
#include "platform/res/ComponentRegistry.h"

#include "platform/log/Log.h"
#include "platform/res/EngineComponents.h"

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    // These point at types owned by byName. Nothing is erased and each type is its own heap
    // object, so the pointers hold as the map grows.
    std::unordered_map<std::type_index, ComponentType*> byType;
};

// Function-local, so registrars in other translation units may run in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

ComponentType& ComponentRegistry::Register(std::string name, const std::type_info& type,
                                           ComponentType::Factory factory) {
    Registry& registry = TheRegistry();
    if (auto found = registry.byName.find(name); found != registry.byName.end()) {
        auto known = registry.byType.find(type);
        if (known == registry.byType.end() || known->second != found->second.get())
            Log::Error("Component type name '{}' is registered twice; the first registration stays", name);
        return *found->second;
    }
    auto owned = std::make_unique<ComponentType>(name, type, factory);
    ComponentType* raw = owned.get();
    registry.byName.emplace(std::move(name), std::move(owned));
    // emplace keeps an existing entry: a C++ type registered under two names is found by either
    // name, but a lookup by type gives the first registration.
    registry.byType.emplace(type, raw);
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    EngineComponents::RegisterAll();
    Registry& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    EngineComponents::RegisterAll();
    Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    EngineComponents::RegisterAll();
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().byName)
        names.push_back(name);
    return names;
}

}  // namespace platform
