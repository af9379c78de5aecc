/*
 * Holds a checked triangle mesh and computes its box. SetMesh accepts or refuses the data as a
 * whole, so stored indices always point into the stored vertices and the shape built from them
 * needs no range check.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    bool inRange = std::all_of(indices.begin(), indices.end(), [&](int index) {
        return index >= 0 && index < static_cast<int>(vertices.size());
    });
    // An empty index list passes both tests, so a mesh can be cleared.
    if (indices.size() % 3 != 0 || !inRange) {
        Log::Error("Mesh collider on '{}': {} indices for {} vertices do not form triangles",
                   GetNode() ? GetNode()->Path() : "", indices.size(), vertices.size());
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

Bounds MeshCollider::LocalBounds() const {
    // Without vertices front() would be undefined, so the box shrinks to a point at the centre.
    if (vertices_.empty()) return Bounds{Center(), Vector3::Zero()};
    Vector3 low = vertices_.front(), high = vertices_.front();
    for (const Vector3& v : vertices_) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    return Bounds{(low + high) * 0.5f + Center(), (high - low) * 0.5f};
}

}  // namespace platform
