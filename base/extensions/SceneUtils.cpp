/*
 * Offers static helpers that keep no state between calls, apart from a replaceable source of local
 * boxes and a sine table filled on first use. World bounds are built recursively: a node's local
 * box comes from the source, its corners are taken to world space, and the boxes of its active
 * children are merged in. The plane geometry rests on one 2D cross product, whose sign gives the
 * turning direction and whose size gives distances and areas.
 */
#include "base/extensions/SceneUtils.h"

#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <list>
#include <numbers>

using platform::Bounds;
using platform::Node;
using platform::Vector2;
using platform::Vector3;

namespace MOSSA {
namespace {

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1, and swapping them gives
// -1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

std::optional<Bounds> MeshColliderBounds(const Node& node) {
    const auto* collider = node.GetComponent<platform::MeshCollider>();
    if (!collider || collider->Vertices().empty()) return std::nullopt;
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies far from it.
    Vector3 low = collider->Vertices().front(), high = low;
    for (const Vector3& v : collider->Vertices()) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    // Bounds takes a centre and a half-size: a range of 2 to 6 on one axis becomes centre 4,
    // half-size 2.
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

// The drawn mesh first (as the engine's renderer bounds), else the mesh collider.
std::optional<Bounds> MeshBounds(const Node& node) {
    if (auto* filter = node.GetComponent<platform::MeshFilter>())
        if (const platform::Mesh* mesh = filter->GetMesh(); mesh && !mesh->Vertices.empty()) {
            Vector3 low, high;
            mesh->Bounds(low, high);
            return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
        }
    // Also reached when the filter has no mesh or its mesh has no vertices.
    return MeshColliderBounds(node);
}

// Returns a reference to the one shared source, which is how SetLocalBoundsSource replaces it. An
// empty function is allowed and makes each node count as having no mesh.
SceneUtils::LocalBoundsSource& BoundsSource() {
    static SceneUtils::LocalBoundsSource source = MeshBounds;
    return source;
}

Bounds Merge(const Bounds& a, const Bounds& b) {
    Vector3 low = Vector3::Min(a.Min(), b.Min()), high = Vector3::Max(a.Max(), b.Max());
    return Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

Bounds OwnWorldBounds(const Node& node) {
    if (!node.ActiveInHierarchy()) return Bounds{};
    std::optional<Bounds> local = BoundsSource() ? BoundsSource()(node) : std::nullopt;
    if (!local) return Bounds{node.Position(), Vector3::Zero()};
    const platform::Matrix4x4& toWorld = node.LocalToWorldMatrix();
    Vector3 low = local->Min(), high = local->Max();
    std::optional<Bounds> world;
    // All eight corners are needed because a rotation can make any of them the outermost. Bits 0,
    // 1 and 2 pick the high x, y and z, so corner 5 is (high.x, low.y, high.z). The result
    // encloses the rotated box, so it can be larger than the mesh itself.
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                      (corner & 4) ? high.z : low.z);
        Bounds box{toWorld.MultiplyPoint3x4(point), Vector3::Zero()};
        world = world ? Merge(*world, box) : box;
    }
    return *world;
}

// sin(k°) rounded to 5 decimal places, k = 0..359.
const std::array<float, 360>& SineTable() {
    static const std::array<float, 360> table = [] {
        std::array<float, 360> values{};
        for (int k = 0; k < 360; ++k)
            values[k] = static_cast<float>(std::round(std::sin(k * std::numbers::pi / 180.0) * 1e5) / 1e5);
        return values;
    }();
    return table;
}

}  // namespace

Node* SceneUtils::FindNodeByName(const Node* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (Node* child = parent->GetChild(i); child->Name() == name) return child;
    return nullptr;
}

Node* SceneUtils::FindNodeByNameInAllChildren(const Node* parent, std::string_view name) {
    // Each level of the recursion checks its direct children before going deeper, so a match among
    // them wins over one nested under an earlier sibling. A null parent passes through here as
    // null and is stopped by the next check.
    if (Node* direct = FindNodeByName(parent, name)) return direct;
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (Node* found = FindNodeByNameInAllChildren(parent->GetChild(i), name)) return found;
    return nullptr;
}

Node* SceneUtils::InstantiateTemplate(std::string_view path, Node* parent) {
    return platform::Resources::Instantiate(path, parent);
}

Node* SceneUtils::InstantiateTemplate(std::string_view path, const Vector3& position,
                                      const platform::Quaternion& rotation, Node* parent) {
    Node* clone = platform::Resources::Instantiate(path, parent);
    if (clone) clone->SetPositionAndRotation(position, rotation);
    return clone;
}

Node* SceneUtils::InstantiateDump(std::string_view path, Node* parent) {
    return InstantiateTemplate(path, parent);
}

Node* SceneUtils::AddChild(Node* parent, Node* child, bool layerFollowParent) {
    if (!child) return nullptr;
    if (layerFollowParent && parent) child->SetLayer(parent->Layer());
    child->SetParent(parent, false);
    // The pose is reset after the re-parenting because local values are relative to the new
    // parent.
    child->SetLocalScale(Vector3::One());
    child->SetLocalRotation(platform::Quaternion::Identity());
    child->SetLocalPosition(Vector3::Zero());
    return child;
}

float SceneUtils::CalcIncludedAngle(Vector2 from, Vector2 to) {
    double lengths = static_cast<double>(from.Magnitude()) * to.Magnitude();
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    double cosine = std::clamp(Vector2::Dot(from, to) / lengths, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
    return Cross(from, to) > 0 ? angle : -angle;  // opposite vectors (no turn either way) give -180
}

float SceneUtils::CalcIncludedAngle(const Vector3& from, const Vector3& to) {
    return CalcIncludedAngle(Vector2(from.x, from.z), Vector2(to.x, to.z));
}

// For the segment (0, 0) to (10, 0), point (3, 4) projects to 3 along it and gives (3, 0),
// distance 4 and true. Point (13, 4) projects past the end and gives (10, 0), distance 5 and
// false. When p1 equals p2 there is no direction, so the result is p1 and false.
bool SceneUtils::ClosestPointOnLine(Vector2 p1, Vector2 p2, Vector2 point, Vector2& outRetPoint,
                                    float& outD) {
    Vector2 axis = p2 - p1;
    float length = axis.Magnitude();
    if (length > 0) {
        Vector2 direction = axis / length;
        float along = Vector2::Dot(point - p1, direction);
        if (along >= 0 && along <= length) {
            outRetPoint = p1 + direction * along;
            outD = std::fabs(Cross(direction, point - p1));
            return true;
        }
    }
    float toFirst = Vector2::Distance(point, p1), toSecond = Vector2::Distance(point, p2);
    outRetPoint = toFirst <= toSecond ? p1 : p2;
    outD = std::min(toFirst, toSecond);
    return false;
}

bool SceneUtils::IsPointInPoly(Vector2 point, const std::vector<Vector2>& polygon) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, which closes the polygon. For an empty
    // polygon j wraps around, but the loop body never runs and the answer is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[j];
        // Only edges with one end above the point and the other at or below it count. This skips
        // horizontal edges, which would divide by zero below, and counts a vertex at the point's
        // own height consistently for both its edges.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        float crossingX = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (crossingX < point.x) inside = !inside;
    }
    return inside;
}

// The value is not normalised: it is the distance to the line times the segment's length. With
// start (0, 0), end (10, 0) and p (5, 2) it is 20, positive because p lies left of the direction
// from start to end.
float SceneUtils::IsPointOnLine(Vector2 p, Vector2 start, Vector2 end) {
    return Cross(start - p, end - p);
}

std::optional<Vector2> SceneUtils::CalcLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    Vector2 d1 = p2 - p1, d2 = p4 - p3;
    float denominator = Cross(d1, d2);
    if (denominator == 0) return std::nullopt;
    // t is the position along p1p2, with 0 at p1 and 1 at p2, and may fall outside that range. For
    // (0, 0)-(4, 4) and (0, 4)-(4, 0) it is -16 / -32 = 0.5, giving (2, 2).
    float t = Cross(p3 - p1, d2) / denominator;
    return p1 + d1 * t;
}

void SceneUtils::OptimizePolygon(const std::vector<Vector2>& points, std::vector<Vector2>& outResult,
                                 float optimization) {
    std::list<Vector2> ring(points.begin(), points.end());
    auto next = [&ring](std::list<Vector2>::iterator it) { return ++it == ring.end() ? ring.begin() : it; };
    auto first = ring.begin();
    auto a = first;
    while (ring.size() >= 3) {
        auto b = next(a);
        auto c = next(b);
        // Tests the middle point b of three neighbours. With (0, 0), (1, 0), (2, 0) the cross
        // product is 0, so (1, 0) goes for any positive limit, and a is then tested against (2, 0)
        // and the point after it.
        if (std::fabs(Cross(*a - *b, *c - *b)) < optimization) {
            bool removesFirst = b == first;
            ring.erase(b);
            // The walk ends when it returns to first. Once that node is erased, the iterator is
            // invalid and must not be compared again, so the loop stops here.
            if (removesFirst) break;
            continue;  // A again, with its new successors
        }
        a = b;
        if (a == first) break;
    }
    outResult.clear();
    if (ring.empty()) return;
    // Starts at a, which is never the erased node, and wraps around until every remaining point is
    // copied once.
    for (auto it = a; outResult.size() < ring.size(); it = next(it))
        outResult.push_back(*it);
}

void SceneUtils::SetAllRenderersLayer(Node* node, std::string_view layerName) {
    if (!node) return;
    int layer = platform::LayerMask::NameToLayer(std::string(layerName));
    // The name is checked before any node is changed, so an unknown layer leaves the whole subtree
    // as it was.
    if (layer < 0) {
        platform::Log::Error("SetAllRenderersLayer: no layer named {}", layerName);
        return;
    }
    if (node->GetComponent<platform::Renderer>()) node->SetLayer(layer);
    for (int i = 0; i < node->ChildCount(); ++i)
        SetAllRenderersLayer(node->GetChild(i), layerName);
}

void SceneUtils::SetShader(Node* node, const platform::Shader& shader) {
    if (!node) return;
    for (platform::Renderer* renderer : node->GetComponentsInChildren<platform::Renderer>(true))
        renderer->GetMaterial().SetShader(shader);
}

void SceneUtils::SetLocalBoundsSource(LocalBoundsSource source) {
    BoundsSource() = std::move(source);
}

Bounds SceneUtils::CalcNodeBoundsInWorld(const Node& node) {
    // A node without a mesh still adds its own position, so an empty parent far from its children
    // stretches the box out to itself.
    Bounds box = OwnWorldBounds(node);
    // An inactive child's box would be the world origin, which says nothing about the subtree.
    for (int i = 0; i < node.ChildCount(); ++i)
        if (const Node* child = node.GetChild(i); child->ActiveInHierarchy())
            box = Merge(box, CalcNodeBoundsInWorld(*child));
    return box;
}

float SceneUtils::Clamp(float value, float min, float max, float bufferFactor, float damping) {
    float clamped = std::clamp(value, std::min(min, max), std::max(min, max));
    float over = value - clamped;
    if (std::fabs(over) <= 0.001f) return clamped;
    float span = std::fabs(max - min);
    // The overshoot follows a quarter sine wave and is full once the excess reaches damping times
    // the span. With range 0 to 10, bufferFactor 0.1 and damping 0.2, a value of 12 or more gives
    // 11. For equal limits and positive damping the division yields infinity, which is capped at
    // 1, and the zero span leaves no overshoot.
    float reach = std::fabs(bufferFactor) * span *
                  std::sin(std::min(std::fabs(over) / span / damping, 1.0f) * std::numbers::pi_v<float> / 2);
    return clamped + (over > 0 ? reach : -reach);
}

float SceneUtils::HighPerformanceSin(float angle) {
    int k = static_cast<int>(angle) % 360;  // truncated; the remainder keeps the sign of angle
    // Uses sin(-x) = -sin(x) to keep the index in 0..359: -30.7 is cut to -30 and gives -0.5.
    return k >= 0 ? SineTable()[k] : -SineTable()[-k];
}

float SceneUtils::HighPerformanceCos(float angle) {
    return HighPerformanceSin(angle + 90);
}

float SceneUtils::Sqrt(float number) {
    if (number == 0) return 0;
    float half = number * 0.5f;
    auto bits = std::bit_cast<std::int32_t>(number);
    // The integer arithmetic on the float's bits yields a rough 1/√number, which the next line
    // refines. Multiplying by number at the end turns the inverse into the root itself.
    float inverse = std::bit_cast<float>(0x5F375A86 - (bits >> 1));
    inverse = inverse * (1.5f - half * inverse * inverse);
    return inverse * number;
}

platform::Color SceneUtils::Hue2RGB(float hue, float alpha) {
    // The sign is dropped, not wrapped, so -90 gives the same colour as 90: sector 1 with t = 0.5,
    // or (0.5, 1, 0).
    float s = std::fmod(std::fabs(hue), 360.0f);
    float t = std::fmod(s, 60.0f) / 60.0f;
    switch (static_cast<int>(s / 60.0f)) {
        case 0:
            return {1, t, 0, alpha};
        case 1:
            return {1 - t, 1, 0, alpha};
        case 2:
            return {0, 1, t, alpha};
        case 3:
            return {0, 1 - t, 1, alpha};
        case 4:
            return {t, 0, 1, alpha};
        default:
            return {1, 0, 1 - t, alpha};
    }
}

float SceneUtils::RGB2Hue(const platform::Color& color) {
    float r = color.r, g = color.g, b = color.b;
    float max = std::max({r, g, b}), min = std::min({r, g, b});
    float range = max - min;
    if (max == r) {
        // A grey has equal channels and so always enters this branch; the divisions further down
        // therefore never see a zero range.
        if (range == 0) return 0;
        float hue = (g - b) * 60 / range;
        // Colours between magenta and red come out negative and are moved up a turn: (1, 0, 0.5)
        // gives -30, so 330.
        return g >= b ? hue : hue + 360;
    }
    if (max == g) return (b - r) * 60 / range + 120;
    return (r - g) * 60 / range + 240;
}

std::uint32_t SceneUtils::CalcLayer(const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = platform::LayerMask::NameToLayer(name);
        // Several names are combined in one mask, so layers 0 and 3 give 9. No names give 0.
        mask |= layer < 0 ? (1u << 31) : (1u << (layer % 32));
    }
    return mask;
}

platform::MeshCollider* SceneUtils::CombineMeshCollidersToTarget(Node& target, bool destroyRigidbody) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    const platform::Matrix4x4 worldToTarget = target.WorldToLocalMatrix();
    for (platform::MeshCollider* collider : target.GetComponentsInChildren<platform::MeshCollider>(true)) {
        Node& owner = *collider->GetNode();
        // Goes from the collider's own space through world space into the target's, so the merged
        // shape stays where the separate ones were.
        const platform::Matrix4x4 toTarget = worldToTarget * owner.LocalToWorldMatrix();
        // Each collider's indices start at 0, so they are shifted by the vertices already
        // gathered: after a first mesh of 4 vertices, the second one's index 0 becomes 4.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& v : collider->Vertices())
            vertices.push_back(toTarget.MultiplyPoint3x4(v));
        for (int index : collider->Indices())
            indices.push_back(base + index);
        if (destroyRigidbody)
            if (auto* body = owner.GetComponent<platform::Rigidbody>()) platform::SceneManager::Destroy(body);
        platform::SceneManager::Destroy(collider);
    }
    // Added only after the loop, so that the search for old colliders cannot pick up the new one
    // and destroy it.
    auto* combined = target.AddComponent<platform::MeshCollider>();
    combined->SetMesh(std::move(vertices), std::move(indices));
    return combined;
}

}  // namespace MOSSA
