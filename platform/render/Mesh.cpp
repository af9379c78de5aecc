/*
 * Holds mesh geometry and derives normals, bounds and a bounding sphere from it. Each mesh owns an
 * id that its destructor puts on a shared released list, which TakeReleasedIds empties. Bounds are
 * measured on demand and kept until the version changes, so code that edits the vertices or shapes
 * directly must call MarkChanged before asking for them again.
 */
#include "platform/render/Mesh.h"

#include "platform/render/GpuObjectIds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Never destroyed: shared meshes held by statics die after any ordinary static would.
GpuObjectIds& Ids() {
    static auto* ids = new GpuObjectIds();
    return *ids;
}

}  // namespace

Mesh::Mesh() : id_(Ids().Next()) {}

Mesh::~Mesh() {
    Ids().Release(id_);
}

// A copy takes an id of its own, since two meshes sharing one would release it twice.
Mesh::Mesh(const Mesh& other)
    : Vertices(other.Vertices),
      Normals(other.Normals),
      Colors(other.Colors),
      Uv(other.Uv),
      Triangles(other.Triangles),
      BlendShapes(other.BlendShapes),
      id_(Ids().Next()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    Vertices = other.Vertices;
    Normals = other.Normals;
    Colors = other.Colors;
    Uv = other.Uv;
    Triangles = other.Triangles;
    BlendShapes = other.BlendShapes;
    MarkChanged();
    return *this;
}

void Mesh::CompleteAttributes() {
    std::size_t count = Vertices.size();
    // Normals of the right count are kept, even if the vertices have moved. Colours and UVs are
    // padded or cut: 4 vertices with 2 colours gain 2 white ones.
    if (Normals.size() != count) RecalculateNormals();
    Colors.resize(count, Color::White());
    Uv.resize(count, Vector2(0, 0));
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    Normals.assign(Vertices.size(), Vector3::Zero());
    for (std::size_t i = 0; i + 2 < Triangles.size(); i += 3) {
        std::uint32_t a = Triangles[i], b = Triangles[i + 1], c = Triangles[i + 2];
        // Clockwise front faces in a left-handed world: (b - a) × (c - a) points out of the front.
        Vector3 face = Vector3::Cross(Vertices[b] - Vertices[a], Vertices[c] - Vertices[a]);
        // The cross product is as long as twice the triangle's area, so larger faces weigh more in
        // a shared vertex's normal.
        Normals[a] += face;
        Normals[b] += face;
        Normals[c] += face;
    }
    for (Vector3& normal : Normals)
        normal = normal.Normalized();
    MarkChanged();
}

void Mesh::Measure() const {
    if (measuredVersion_ == version_) return;
    measuredVersion_ = version_;
    min_ = max_ = Vertices.empty() ? Vector3::Zero() : Vertices[0];
    for (const Vector3& v : Vertices) {
        min_ = Vector3::Min(min_, v);
        max_ = Vector3::Max(max_, v);
    }
    centre_ = (min_ + max_) * 0.5f;
    float radius = 0;
    for (const Vector3& v : Vertices)
        radius = std::max(radius, (v - centre_).SqrMagnitude());
    radius = std::sqrt(radius);
    // Shapes move vertices at most their longest offset each, all at once at worst.
    for (const BlendShape& shape : BlendShapes) {
        float longest = 0;
        for (const Vector3& delta : shape.DeltaVertices)
            longest = std::max(longest, delta.SqrMagnitude());
        // Longest offsets add up: radius 1 with shapes reaching 0.5 and 0.25 gives 1.75.
        radius += std::sqrt(longest);
    }
    radius_ = radius;
}

void Mesh::Bounds(Vector3& outMin, Vector3& outMax) const {
    Measure();
    outMin = min_;
    outMax = max_;
}

void Mesh::BoundingSphere(Vector3& outCentre, float& outRadius) const {
    Measure();
    outCentre = centre_;
    outRadius = radius_;
}

// With duplicate names the first index wins; -1 means none matched.
int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (std::size_t i = 0; i < BlendShapes.size(); ++i)
        if (BlendShapes[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::uint64_t> Mesh::TakeReleasedIds() {
    return Ids().TakeReleased();
}

}  // namespace platform
