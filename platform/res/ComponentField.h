#pragma once
// One serialised field of a registered component type: its name, how it is read from a resource file and
// how it is copied into a clone. Made by ComponentRegistrar from a member pointer.
#include "platform/io/Json.h"
#include "platform/res/FieldCodec.h"
#include "platform/res/ReferenceTable.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class ComponentField {
public:
    explicit ComponentField(std::string name) : name_(std::move(name)) {}
    virtual ~ComponentField() = default;

    const std::string& Name() const { return name_; }
    /// False with error set to what was expected; the field keeps its value.
    virtual bool Read(Component& component, const Json& json, ReferenceTable& refs,
                      std::string& error) const = 0;
    virtual void Copy(const Component& from, Component& to, ReferenceTable& refs) const = 0;

private:
    std::string name_;
};

/// A member V of component type T, served by FieldCodec<V>.
template <class T, class V>
class MemberField final : public ComponentField {
public:
    MemberField(std::string name, V T::*member) : ComponentField(std::move(name)), member_(member) {}
    bool Read(Component& component, const Json& json, ReferenceTable& refs,
              std::string& error) const override {
        return FieldCodec<V>::Read(json, static_cast<T&>(component).*member_, refs, error);
    }
    void Copy(const Component& from, Component& to, ReferenceTable& refs) const override {
        FieldCodec<V>::Copy(static_cast<const T&>(from).*member_, static_cast<T&>(to).*member_, refs);
    }

private:
    V T::*member_;
};

/// A layer mask as LayerMaskField reads it; nothing with error set.
std::optional<std::uint32_t> ReadLayerMask(const Json& json, std::string& error);

/// Reads an enumeration by member name or by number; false with error listing the names.
template <class E>
bool ReadEnum(const Json& json, const std::vector<std::pair<std::string, E>>& names, E& out,
              std::string& error) {
    if (json.is_number_integer()) {
        out = static_cast<E>(json.get<int>());
        return true;
    }
    if (json.is_string())
        for (const auto& [name, value] : names)
            if (name == json.get<std::string>()) {
                out = value;
                return true;
            }
    error = "expected an integer or one of";
    for (const auto& [name, _] : names)
        error += " '" + name + "'";
    return false;
}

/// An enumeration member of T, written in files by member name or by number.
template <class T, class E>
class EnumField final : public ComponentField {
public:
    EnumField(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names)
        : ComponentField(std::move(name)), member_(member), names_(std::move(names)) {}
    bool Read(Component& component, const Json& json, ReferenceTable&, std::string& error) const override {
        return ReadEnum(json, names_, static_cast<T&>(component).*member_, error);
    }
    void Copy(const Component& from, Component& to, ReferenceTable&) const override {
        static_cast<T&>(to).*member_ = static_cast<const T&>(from).*member_;
    }

private:
    E T::*member_;
    std::vector<std::pair<std::string, E>> names_;
};

/// A list of enumeration values of T (["GainWeight", "LostWeight"]); one bad entry refuses the whole list.
template <class T, class E>
class EnumListField final : public ComponentField {
public:
    EnumListField(std::string name, std::vector<E> T::*member, std::vector<std::pair<std::string, E>> names)
        : ComponentField(std::move(name)), member_(member), names_(std::move(names)) {}
    bool Read(Component& component, const Json& json, ReferenceTable&, std::string& error) const override {
        if (!json.is_array()) return error = "expected a list", false;
        std::vector<E> values(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            if (!ReadEnum(json[i], names_, values[i], error))
                return error = "entry " + std::to_string(i) + ": " + error, false;
        static_cast<T&>(component).*member_ = std::move(values);
        return true;
    }
    void Copy(const Component& from, Component& to, ReferenceTable&) const override {
        static_cast<T&>(to).*member_ = static_cast<const T&>(from).*member_;
    }

private:
    std::vector<E> T::*member_;
    std::vector<std::pair<std::string, E>> names_;
};

/// A mask of physics layers: a number, "Everything", "Nothing" or a list of layer names and numbers.
template <class T>
class LayerMaskField final : public ComponentField {
public:
    LayerMaskField(std::string name, std::uint32_t T::*member)
        : ComponentField(std::move(name)), member_(member) {}
    bool Read(Component& component, const Json& json, ReferenceTable&, std::string& error) const override {
        std::optional<std::uint32_t> mask = ReadLayerMask(json, error);
        if (mask) static_cast<T&>(component).*member_ = *mask;
        return mask.has_value();
    }
    void Copy(const Component& from, Component& to, ReferenceTable&) const override {
        static_cast<T&>(to).*member_ = static_cast<const T&>(from).*member_;
    }

private:
    std::uint32_t T::*member_;
};

// Properties reach state through the component's own getter and setter, so its invariants hold. Clones
// call the getter on the original: a getter that is not const (one that brings layout up to date first)
// is called on it all the same.
template <class T, class Get>
decltype(auto) GetProperty(const Get& get, const Component& component) {
    return std::invoke(get, const_cast<T&>(static_cast<const T&>(component)));
}

/// A value of T behind a getter and a setter, served by FieldCodec<V> (not for handles: the value is a
/// temporary). A pointer to a node or component reads and copies as a reference ({"ref": "id"}).
template <class T, class V, class Get, class Set>
class PropertyField final : public ComponentField {
public:
    PropertyField(std::string name, Get get, Set set)
        : ComponentField(std::move(name)), get_(std::move(get)), set_(std::move(set)) {}

    bool Read(Component& component, const Json& json, ReferenceTable& refs,
              std::string& error) const override {
        T& owner = static_cast<T&>(component);
        if constexpr (std::is_pointer_v<V>) {
            if (json.is_null()) return std::invoke(set_, owner, nullptr), true;
            if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
                return error = "expected {\"ref\":\"id\"} or null", false;
            refs.Expect(json["ref"].get<std::string>(), [&owner, set = set_](Object* target) {
                auto* node = static_cast<Node*>(target);
                V value;
                if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, Node>)
                    value = node;
                else
                    value = node->GetComponent<std::remove_cv_t<std::remove_pointer_t<V>>>();
                if (!value) return false;
                std::invoke(set, owner, value);
                return true;
            });
            return true;
        } else {
            V value = GetProperty<T>(get_, component);
            if (!FieldCodec<V>::Read(json, value, refs, error)) return false;
            std::invoke(set_, owner, std::move(value));
            return true;
        }
    }

    void Copy(const Component& from, Component& to, ReferenceTable& refs) const override {
        T& owner = static_cast<T&>(to);
        if constexpr (std::is_pointer_v<V>) {
            // Set once the clone's counterpart is known, so the setter never sees the original's target
            // when the reference stays inside the cloned tree.
            if (V target = GetProperty<T>(get_, from))
                refs.Remap(target, [&owner, set = set_](Object* counterpart) {
                    V value = dynamic_cast<V>(counterpart);
                    if (value) std::invoke(set, owner, value);
                    return value != nullptr;
                });
        } else {
            std::invoke(set_, owner, V(GetProperty<T>(get_, from)));
        }
    }

private:
    Get get_;
    Set set_;
};

/// An enumeration of T behind a getter and a setter, by member name or by number.
template <class T, class E, class Get, class Set>
class EnumPropertyField final : public ComponentField {
public:
    EnumPropertyField(std::string name, Get get, Set set, std::vector<std::pair<std::string, E>> names)
        : ComponentField(std::move(name)),
          get_(std::move(get)),
          set_(std::move(set)),
          names_(std::move(names)) {}
    bool Read(Component& component, const Json& json, ReferenceTable&, std::string& error) const override {
        E value = GetProperty<T>(get_, component);
        if (!ReadEnum(json, names_, value, error)) return false;
        std::invoke(set_, static_cast<T&>(component), value);
        return true;
    }
    void Copy(const Component& from, Component& to, ReferenceTable&) const override {
        std::invoke(set_, static_cast<T&>(to), E(GetProperty<T>(get_, from)));
    }

private:
    Get get_;
    Set set_;
    std::vector<std::pair<std::string, E>> names_;
};

}  // namespace platform
