#pragma once
// A collider made of a triangle mesh (vertices in the node's local space, three indices per triangle).
// Static and kinematic use is exact; on a moving (dynamic) body, or when Convex is set, the mesh's
// convex hull stands in, since moving concave meshes are neither cheap nor stable.
#include "platform/physics/Collider.h"

#include <vector>

namespace platform {

class MeshCollider : public Collider {
public:
    /// Indices out of range, or a count that is not a multiple of three, are refused with an error log.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    Bounds LocalBounds() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

}  // namespace platform
