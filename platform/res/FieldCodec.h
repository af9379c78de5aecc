#pragma once
// How each kind of serialised field is read from a resource file and copied into a clone. A field of type
// V is served by FieldCodec<V>:
//   bool, int, float, double, std::string, Vector2/3/4, Quaternion ([x,y,z,w], or [x,y,z] Euler degrees),
//   Color ([r,g,b], [r,g,b,a] or "#RRGGBB[AA]"), std::vector of any of these,
//   Handle<Node> / Handle<C> ({"ref":"id"} or {"ref":"id/Child/Path"}: a node of the same file, or the
//   first component C on it; set after the whole tree exists),
//   const Node* (a prefab template by resource path), std::shared_ptr<T> (a typed resource by path,
//   through Resources::RegisterLoader).
// Read returns false with error set to what was expected; the field then keeps its value.
#include "platform/io/Json.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/res/ReferenceTable.h"
#include "platform/res/Resources.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

template <class V, class Enable = void>
struct FieldCodec;

namespace fieldcodec {

/// Reads count numbers from an array into out; false unless json is such an array.
bool ReadFloats(const Json& json, float* out, std::size_t count);
bool ReadColor(const Json& json, Color& out);
bool ReadRotation(const Json& json, Quaternion& out);

}  // namespace fieldcodec

// Plain values copy by assignment.
template <class V>
struct PlainCopy {
    static void Copy(const V& from, V& to, ReferenceTable&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static bool Read(const Json& json, bool& out, ReferenceTable&, std::string& error) {
        if (!json.is_boolean()) return error = "expected true or false", false;
        out = json.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static bool Read(const Json& json, int& out, ReferenceTable&, std::string& error) {
        if (!json.is_number_integer()) return error = "expected an integer", false;
        out = json.get<int>();
        return true;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> : PlainCopy<V> {
    static bool Read(const Json& json, V& out, ReferenceTable&, std::string& error) {
        if (!json.is_number()) return error = "expected a number", false;
        out = json.get<V>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static bool Read(const Json& json, std::string& out, ReferenceTable&, std::string& error) {
        if (!json.is_string()) return error = "expected a string", false;
        out = json.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static bool Read(const Json& json, Vector2& out, ReferenceTable&, std::string& error) {
        float v[2];
        if (!fieldcodec::ReadFloats(json, v, 2)) return error = "expected an array of 2 numbers", false;
        out.x = v[0], out.y = v[1];
        return true;
    }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static bool Read(const Json& json, Vector3& out, ReferenceTable&, std::string& error) {
        float v[3];
        if (!fieldcodec::ReadFloats(json, v, 3)) return error = "expected an array of 3 numbers", false;
        out.x = v[0], out.y = v[1], out.z = v[2];
        return true;
    }
};

template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
    static bool Read(const Json& json, Vector4& out, ReferenceTable&, std::string& error) {
        float v[4];
        if (!fieldcodec::ReadFloats(json, v, 4)) return error = "expected an array of 4 numbers", false;
        out.x = v[0], out.y = v[1], out.z = v[2], out.w = v[3];
        return true;
    }
};

template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static bool Read(const Json& json, Quaternion& out, ReferenceTable&, std::string& error) {
        if (!fieldcodec::ReadRotation(json, out))
            return error = "expected [x,y,z,w] or Euler degrees [x,y,z]", false;
        return true;
    }
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static bool Read(const Json& json, Color& out, ReferenceTable&, std::string& error) {
        if (!fieldcodec::ReadColor(json, out))
            return error = "expected [r,g,b], [r,g,b,a] or \"#RRGGBB[AA]\"", false;
        return true;
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    // Elements are read in place and the buffer is then moved, so references into it keep their address.
    static bool Read(const Json& json, std::vector<V>& out, ReferenceTable& refs, std::string& error) {
        if (!json.is_array()) return error = "expected an array", false;
        std::vector<V> values(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            if (!FieldCodec<V>::Read(json[i], values[i], refs, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        out = std::move(values);
        return true;
    }
    static void Copy(const std::vector<V>& from, std::vector<V>& to, ReferenceTable& refs) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldCodec<V>::Copy(from[i], to[i], refs);
    }
};

template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& json, Handle<T>& out, ReferenceTable& refs, std::string& error) {
        if (json.is_null()) return out.Reset(), true;
        if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string())
            return error = "expected {\"ref\":\"id\"} or null", false;
        refs.Expect(json["ref"].get<std::string>(), &out, &AssignNode);
        return true;
    }
    static void Copy(const Handle<T>& from, Handle<T>& to, ReferenceTable& refs) {
        to = from;
        if (T* target = from.Get()) refs.Remap(target, &to, &AssignCounterpart);
    }

private:
    static bool AssignNode(void* field, Object* target) {
        auto* node = static_cast<Node*>(target);
        T* value;
        if constexpr (std::is_same_v<std::remove_const_t<T>, Node>)
            value = node;
        else
            value = node->GetComponent<std::remove_const_t<T>>();
        *static_cast<Handle<T>*>(field) = value;
        return value != nullptr;
    }
    static bool AssignCounterpart(void* field, Object* clone) {
        *static_cast<Handle<T>*>(field) = dynamic_cast<T*>(clone);
        return true;
    }
};

template <>
struct FieldCodec<const Node*> : PlainCopy<const Node*> {
    static bool Read(const Json& json, const Node*& out, ReferenceTable&, std::string& error) {
        if (json.is_null()) return out = nullptr, true;
        if (!json.is_string()) return error = "expected a prefab path", false;
        out = Resources::Load(json.get<std::string>());
        if (!out) return error = "prefab '" + json.get<std::string>() + "' could not be loaded", false;
        return true;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> : PlainCopy<std::shared_ptr<T>> {
    static bool Read(const Json& json, std::shared_ptr<T>& out, ReferenceTable&, std::string& error) {
        if (json.is_null()) return out.reset(), true;
        if (!json.is_string()) return error = "expected a resource path", false;
        out = Resources::Load<T>(json.get<std::string>());
        if (!out) return error = "resource '" + json.get<std::string>() + "' could not be loaded", false;
        return true;
    }
};

}  // namespace platform
