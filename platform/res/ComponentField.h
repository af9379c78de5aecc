#pragma once
// One serialised field of a registered component type: its name, how it is read from a resource file and
// how it is copied into a clone. Made by ComponentRegistrar from a member pointer.
#include "platform/io/Json.h"
#include "platform/res/FieldCodec.h"
#include "platform/res/ReferenceTable.h"
#include "platform/scene/Component.h"

#include <string>
#include <string_view>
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

/// An enumeration member of T, written in files by member name or by number.
template <class T, class E>
class EnumField final : public ComponentField {
public:
    EnumField(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names)
        : ComponentField(std::move(name)), member_(member), names_(std::move(names)) {}
    bool Read(Component& component, const Json& json, ReferenceTable&, std::string& error) const override {
        E& field = static_cast<T&>(component).*member_;
        if (json.is_number_integer()) {
            field = static_cast<E>(json.get<int>());
            return true;
        }
        if (json.is_string())
            for (const auto& [name, value] : names_)
                if (name == json.get<std::string>()) {
                    field = value;
                    return true;
                }
        error = "expected an integer or one of";
        for (const auto& [name, _] : names_)
            error += " '" + name + "'";
        return false;
    }
    void Copy(const Component& from, Component& to, ReferenceTable&) const override {
        static_cast<T&>(to).*member_ = static_cast<const T&>(from).*member_;
    }

private:
    E T::*member_;
    std::vector<std::pair<std::string, E>> names_;
};

}  // namespace platform
