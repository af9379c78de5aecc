#pragma once
// Registers component type T under a name with its serialised fields, from a static object in T's .cpp:
//
//   static const platform::ComponentRegistrar<DoorGear> registrar("DoorGear", [](auto& type) {
//       type.Field("Speed", &DoorGear::Speed).Field("Door", &DoorGear::Door);
//       type.Enum("Side", &DoorGear::Side, {{"Left", Side::Left}, {"Right", Side::Right}});
//   });
//
// T needs a default constructor. Fields may be members of T's bases.
// A static library drops an object file nothing refers to, registrar and all: layers whose components
// are only ever named in resource files must be linked whole.
#include "platform/res/ComponentField.h"
#include "platform/res/ComponentRegistry.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class ComponentRegistrar {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");

public:
    /// Declares the fields of T.
    class Fields {
    public:
        explicit Fields(ComponentType& type) : type_(type) {}
        template <class Owner, class V>
        Fields& Field(std::string name, V Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the component or a base");
            type_.AddField(std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member)));
            return *this;
        }
        template <class Owner, class E>
        Fields& Enum(std::string name, E Owner::*member, std::vector<std::pair<std::string, E>> names) {
            static_assert(std::is_base_of_v<Owner, T> && std::is_enum_v<E>,
                          "an enumeration of the component");
            type_.AddField(std::make_unique<EnumField<T, E>>(std::move(name), static_cast<E T::*>(member),
                                                             std::move(names)));
            return *this;
        }

    private:
        ComponentType& type_;
    };

    template <class Describe>
    ComponentRegistrar(std::string name, Describe describe) {
        Fields fields(Register(std::move(name)));
        describe(fields);
    }
    explicit ComponentRegistrar(std::string name) { Register(std::move(name)); }

private:
    static ComponentType& Register(std::string name) {
        return ComponentRegistry::Register(
            std::move(name), typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
};

}  // namespace platform
