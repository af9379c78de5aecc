#pragma once
// Scene and geometry helpers of the base library: child lookups, template instancing, re-parenting,
// 2D angles, lines and polygons, world bounds of a subtree, a soft clamp, table sines, a bit-level
// square root, hue conversions, layer masks and merging mesh colliders. Main thread for the scene parts.
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/Node.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MeshCollider;
struct Shader;
}  // namespace platform

namespace MOSSA {

class SceneUtils {
public:
    /// The first direct child named so, or null.
    static platform::Node* FindNodeByName(const platform::Node* parent, std::string_view name);
    /// The direct children first, then each child's subtree in order, depth first.
    static platform::Node* FindNodeByNameInAllChildren(const platform::Node* parent, std::string_view name);
    /// The T on the node FindNodeByNameInAllChildren finds, or null.
    template <class T>
    static T* FindComponent(const platform::Node* node, std::string_view name) {
        platform::Node* found = FindNodeByNameInAllChildren(node, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// A clone of the built-in prefab at path (a root of the active scene, or under parent); null when
    /// there is no such prefab.
    static platform::Node* InstantiateTemplate(std::string_view path, platform::Node* parent = nullptr);
    static platform::Node* InstantiateTemplate(std::string_view path, const platform::Vector3& position,
                                               const platform::Quaternion& rotation, platform::Node* parent);
    static platform::Node* InstantiateDump(std::string_view path, platform::Node* parent);

    /// Re-parents child under parent with an identity local pose (optionally taking the parent's layer).
    static platform::Node* AddChild(platform::Node* parent, platform::Node* child, bool layerFollowParent);

    /// Signed degrees from `from` to `to`, positive counter-clockwise; 0 for (near) zero vectors.
    static float CalcIncludedAngle(platform::Vector2 from, platform::Vector2 to);
    /// The same over the (x, z) components.
    static float CalcIncludedAngle(const platform::Vector3& from, const platform::Vector3& to);
    /// True with the foot point and perpendicular distance when point projects between p1 and p2;
    /// otherwise false with the nearer end and its distance.
    static bool ClosestPointOnLine(platform::Vector2 p1, platform::Vector2 p2, platform::Vector2 point,
                                   platform::Vector2& outRetPoint, float& outD);
    /// Even-odd rule.
    static bool IsPointInPoly(platform::Vector2 point, const std::vector<platform::Vector2>& polygon);
    /// (start − p) × (end − p): 0 on the line, its sign tells the side.
    static float IsPointOnLine(platform::Vector2 p, platform::Vector2 start, platform::Vector2 end);
    /// The crossing of the infinite lines p1p2 and p3p4; nothing for parallel lines.
    static std::optional<platform::Vector2> CalcLineIntersection(platform::Vector2 p1, platform::Vector2 p2,
                                                                 platform::Vector2 p3, platform::Vector2 p4);
    /// Drops the ring's points that span less than `optimization` (twice the triangle area) with their
    /// neighbours; the rest in ring order from where the walk stopped.
    static void OptimizePolygon(const std::vector<platform::Vector2>& points,
                                std::vector<platform::Vector2>& outResult, float optimization);

    /// Every node with a renderer in node's subtree gets the named layer (an unknown name is logged).
    static void SetAllRenderersLayer(platform::Node* node, std::string_view layerName);
    /// The material of every renderer in node's subtree (inactive ones too) takes the shader.
    static void SetShader(platform::Node* node, const platform::Shader& shader);

    /// A node's own box in its local space, or nothing (the default takes the drawn mesh, else the mesh
    /// collider).
    using LocalBoundsSource = std::function<std::optional<platform::Bounds>(const platform::Node&)>;
    /// Replaces the source; the default one takes a node's mesh collider.
    static void SetLocalBoundsSource(LocalBoundsSource source);
    /// The world box of node and its active descendants; an inactive node gives the empty box at the
    /// world origin, a node without a mesh the empty box at its own position.
    static platform::Bounds CalcNodeBoundsInWorld(const platform::Node& node);

    /// value clamped to min..max with a soft overshoot of at most |bufferFactor| × |max − min|.
    static float Clamp(float value, float min, float max, float bufferFactor, float damping);
    /// sin of a whole number of degrees from a table of 5 decimal places (the fraction is dropped).
    static float HighPerformanceSin(float angle);
    static float HighPerformanceCos(float angle);
    /// A fast approximate square root (one Newton step from the bit-level guess); 0 for 0.
    static float Sqrt(float number);
    /// Fully saturated colour of a hue in degrees (|hue| is used).
    static platform::Color Hue2RGB(float hue, float alpha);
    static float RGB2Hue(const platform::Color& color);
    /// Bit (layer of each name) mod 32; an unknown name sets bit 31.
    static std::uint32_t CalcLayer(const std::vector<std::string>& names);

    /// Merges every mesh collider below target (target's own included) into one new mesh collider on
    /// target, in target's local space; the old colliders (and with destroyRigidbody their bodies) go.
    static platform::MeshCollider* CombineMeshCollidersToTarget(platform::Node& target,
                                                                bool destroyRigidbody);
};

}  // namespace MOSSA
