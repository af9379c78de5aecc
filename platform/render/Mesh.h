#pragma once
// Triangle geometry: positions, normals, vertex colours and texture coordinates, triangles as index
// triples (clockwise seen from the front, the engine's convention), and blend shapes (per-vertex position
// and normal offsets at full weight). A mesh is uploaded to the GPU when it is first drawn and again after
// each change; meshes are shared by reference between renderers.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct BlendShape {
    std::string Name;
    std::vector<Vector3> DeltaVertices;  // one per vertex
    std::vector<Vector3> DeltaNormals;   // one per vertex
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<Vector2> Uv;
    std::vector<std::uint32_t> Triangles;
    std::vector<BlendShape> BlendShapes;
    /// The same shape with fewer triangles, drawn instead while the mesh covers only a few pixels (null:
    /// none). A copy of the mesh does not keep it, as copies are made to be changed.
    std::shared_ptr<const Mesh> Coarser;

    /// Call after editing the arrays, so the next draw uploads them again.
    void MarkChanged() { ++version_; }
    std::uint64_t Version() const { return version_; }
    /// Unique for the life of the process (GPU copies are keyed by it).
    std::uint64_t Id() const { return id_; }

    /// Fills missing normals, colours (white) and texture coordinates (0, 0) to the vertex count.
    void CompleteAttributes();
    /// Smooth normals from the triangles.
    void RecalculateNormals();
    std::size_t TriangleCount() const { return Triangles.size() / 3; }
    /// Lowest and highest corner of the vertices (zeros for an empty mesh). Kept until the next change.
    void Bounds(Vector3& outMin, Vector3& outMax) const;
    /// A sphere around the vertices, wide enough for any weights of the blend shapes (culling).
    void BoundingSphere(Vector3& outCentre, float& outRadius) const;
    /// -1 when there is no blend shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;

    /// Ids of meshes destroyed since the last call (the renderer frees their GPU copies).
    static std::vector<std::uint64_t> TakeReleasedIds();

private:
    void Measure() const;

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    // The measures of version measuredVersion_.
    mutable std::uint64_t measuredVersion_ = 0;
    mutable Vector3 min_, max_, centre_;
    mutable float radius_ = 0;
};

}  // namespace platform
