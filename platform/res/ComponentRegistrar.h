#pragma once
// Registers component type T under a name with its serialised fields. Every layer registers its types in
// one function of its own (`CoreComponents::Register()`, `GameplayComponents::Register()`, ...), which
// app/GameComponents calls at start-up and tests call before they load resources:
//
//   void GearComponents::Register() {
//       platform::ComponentRegistrar<DoorGear>("DoorGear", [](auto& type) {
//           type.Field("Speed", &DoorGear::Speed).Field("Door", &DoorGear::Door);
//           type.Enum("Side", &DoorGear::Side, {{"Left", Side::Left}, {"Right", Side::Right}});
//       });
//   }
//
// Never from a static object in the component's own .cpp: a static library drops an object file that
// nothing refers to, registrar and all, so the type would be known to the tests and missing in the game.
// A second registration of the same name and type is harmless.
//
// State behind accessors is declared with its getter and setter (member functions of T or its bases, or
// callables taking T&); a pointer to a node or component is a reference:
//
//       type.Property("Size", &BoxCollider::Size, &BoxCollider::SetSize)
//           .Property("Content", &ScrollRect::Content, &ScrollRect::SetContent)
//           .Enum("WrapMode", &Animation::GetWrapMode, &Animation::SetWrapMode, {{"Loop", WrapMode::Loop}});
//
// Fields are read in the order of the file's members (sorted by name) and copied in declaration order.
// T needs a default constructor. Fields may be members of T's bases.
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

        /// A list of enumeration values.
        template <class Owner, class E>
        Fields& Enum(std::string name, std::vector<E> Owner::*member,
                     std::vector<std::pair<std::string, E>> names) {
            static_assert(std::is_base_of_v<Owner, T> && std::is_enum_v<E>, "a list of an enumeration");
            type_.AddField(std::make_unique<EnumListField<T, E>>(
                std::move(name), static_cast<std::vector<E> T::*>(member), std::move(names)));
            return *this;
        }
        /// A mask of physics layers (by layer names in files).
        template <class Owner>
        Fields& Mask(std::string name, std::uint32_t Owner::*member) {
            static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the component or a base");
            type_.AddField(std::make_unique<LayerMaskField<T>>(std::move(name),
                                                               static_cast<std::uint32_t T::*>(member)));
            return *this;
        }

        template <class Get>
        using ValueOf = std::decay_t<std::invoke_result_t<Get&, T&>>;

        template <class Get, class Set>
        Fields& Property(std::string name, Get get, Set set) {
            using V = ValueOf<Get>;
            type_.AddField(std::make_unique<PropertyField<T, V, Get, Set>>(std::move(name), std::move(get),
                                                                           std::move(set)));
            return *this;
        }
        template <class Get, class Set, class E = ValueOf<Get>>
        Fields& Enum(std::string name, Get get, Set set,
                     std::vector<std::pair<std::string, ValueOf<Get>>> names) {
            static_assert(std::is_enum_v<E>, "an enumeration of the component");
            type_.AddField(std::make_unique<EnumPropertyField<T, E, Get, Set>>(
                std::move(name), std::move(get), std::move(set), std::move(names)));
            return *this;
        }

    private:
        ComponentType& type_;
    };

    template <class Describe>
    ComponentRegistrar(std::string name, Describe describe) {
        ComponentType& type = Register(std::move(name));
        // Described once; a name taken by another C++ type keeps that type's fields (the registry logs it).
        if (!type.Is(typeid(T)) || !type.Fields().empty()) return;
        Fields fields(type);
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
