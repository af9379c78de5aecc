// The physics components as resource files name them.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/res/ComponentRegistrar.h"
#include "platform/res/EngineComponents.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Constraints are a set of flags: one name ("FreezeRotation"), a list of names or the bits as a number.
template <>
struct FieldCodec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
    // Takes the number form first, then treats everything else as names. A failure sets error and
    // leaves out as it was, because the flags are gathered in a local and assigned only at the
    // end.
    static bool Read(const Json& json, RigidbodyConstraints& out, ReferenceTable&, std::string& error) {
        static const std::pair<std::string_view, RigidbodyConstraints> kNames[] = {
            {"None", RigidbodyConstraints::None},
            {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
            {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
            {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
            {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
            {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
            {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
            {"FreezePosition", RigidbodyConstraints::FreezePosition},
            {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
            {"FreezeAll", RigidbodyConstraints::FreezeAll},
        };
        // A negative or fractional number is not unsigned, so it falls through to the name loop
        // and ends in the error.
        if (json.is_number_unsigned()) {
            // The mask drops bits that belong to no constraint, so a number cannot bring in flags
            // the enum does not have.
            out = static_cast<RigidbodyConstraints>(
                json.get<std::uint32_t>() & static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
            return true;
        }
        RigidbodyConstraints set = RigidbodyConstraints::None;
        // A single name is wrapped into a list of one, so both forms share the loop. An empty list
        // runs it zero times and yields None.
        for (const Json& name : json.is_array() ? json : Json::array({json})) {
            auto known =
                name.is_string()
                    ? std::find_if(std::begin(kNames), std::end(kNames),
                                   [&](const auto& entry) { return entry.first == name.get<std::string>(); })
                    : std::end(kNames);
            // One unknown or non-string entry refuses the whole list; names found before it are
            // not applied.
            if (known == std::end(kNames))
                return error =
                           "expected a constraint name (FreezePositionX .. FreezeAll), a list of them or a "
                           "number",
                       false;
            // Names add up: "FreezePositionX" with "FreezeRotation" freezes movement along x and
            // all turning, and a repeated name changes nothing.
            set = set | known->second;
        }
        out = set;
        return true;
    }
};

namespace {

// A mesh written in place: {"Vertices": [[x, y, z], ...], "Indices": [0, 1, 2, ...]}.
struct MeshData {
    std::vector<Vector3> Vertices;
    std::vector<int> Indices;
};

}  // namespace

template <>
struct FieldCodec<MeshData> : PlainCopy<MeshData> {
    // Vertices and indices travel as one value because SetMesh checks one against the other; as
    // two properties, the first one set would be checked against stale data.
    static bool Read(const Json& json, MeshData& out, ReferenceTable& refs, std::string& error) {
        if (!json.is_object() || !json.contains("Vertices") || !json.contains("Indices"))
            return error = "expected {\"Vertices\": [[x,y,z], ...], \"Indices\": [...]}", false;
        // Read into a local first, so a failure in the second list leaves out without half a mesh.
        MeshData mesh;
        if (!FieldCodec<std::vector<Vector3>>::Read(json["Vertices"], mesh.Vertices, refs, error) ||
            !FieldCodec<std::vector<int>>::Read(json["Indices"], mesh.Indices, refs, error))
            return false;
        out = std::move(mesh);
        return true;
    }
};

namespace {

// The fields shared by colliders. C only selects the registrar's type: the accessors are those of
// the Collider base and serve each subclass.
template <class C>
void ColliderFields(typename ComponentRegistrar<C>::Fields& type) {
    type.Property("Center", &Collider::Center, &Collider::SetCenter)
        .Property("IsTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger);
}

}  // namespace

// Ties each component name to the properties a resource file can set. Values go through the
// components' own setters, so clamping, checks and rebuild reports apply to loaded data just as
// they do to code.
void RegisterPhysicsComponents() {
    ComponentRegistrar<BoxCollider>("BoxCollider", [](auto& type) {
        ColliderFields<BoxCollider>(type);
        type.Property("Size", &BoxCollider::Size, &BoxCollider::SetSize);
    });
    ComponentRegistrar<SphereCollider>("SphereCollider", [](auto& type) {
        ColliderFields<SphereCollider>(type);
        type.Property("Radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    });
    ComponentRegistrar<CapsuleCollider>("CapsuleCollider", [](auto& type) {
        ColliderFields<CapsuleCollider>(type);
        type.Property("Radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
            .Property("Height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
            .Property("Direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
    });
    ComponentRegistrar<MeshCollider>("MeshCollider", [](auto& type) {
        ColliderFields<MeshCollider>(type);
        type.Property("Convex", &MeshCollider::Convex, &MeshCollider::SetConvex)
            .Property(
                "Mesh",
                [](MeshCollider& mesh) {
                    // Copies both lists out of the collider.
                    return MeshData{mesh.Vertices(), mesh.Indices()};
                },
                [](MeshCollider& mesh, MeshData data) {
                    // When SetMesh refuses the data it logs the reason, and the collider keeps the
                    // mesh it had.
                    mesh.SetMesh(std::move(data.Vertices), std::move(data.Indices));
                });
    });
    // A body is no collider, so it has no Center or IsTrigger; its shape comes from the colliders
    // on its node and below.
    ComponentRegistrar<Rigidbody>("Rigidbody", [](auto& type) {
        type.Property("Mass", &Rigidbody::Mass, &Rigidbody::SetMass)
            .Property("Drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
            .Property("AngularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
            .Property("UseGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
            .Property("IsKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
            .Property("Constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints);
    });
}

}  // namespace platform
