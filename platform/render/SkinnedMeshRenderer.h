#pragma once
// Draws a mesh deformed by its blend shapes: each shape's offsets are added at weight / 100, so weights
// run from 0 (none) to 100 (the full shape), as the engine counts them. The first MeshDraw::MaxShapes
// shapes are applied while drawing, so a changing weight neither copies nor uploads the mesh again. Resource files name a library
// mesh and may give it a "widen" shape 0 (the figure grows by that fraction across x and z at 100).
// With a root bone the mesh rides on that bone: it is drawn at the bone's world pose times its own node's
// local pose, so clothes kept under one switch node follow a skeleton animated elsewhere.
#include "platform/render/Renderer.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SkinnedMeshRenderer : public Renderer {
public:
    /// A MeshLibrary name, used while no mesh was set in code.
    std::string MeshName;
    /// With MeshName: the widening of blend shape 0 at full weight (0: no shape is added).
    float Widen = 0;
    /// The bone the mesh follows; empty: its own node.
    Handle<Node> RootBone;

    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    const Mesh* SharedMesh();

    /// Weights of shapes the mesh does not have are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    const Mesh* DrawMesh() override;
    Matrix4x4 DrawMatrix() const override;

protected:
    void DrawShapeWeights(MeshDraw& draw) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::vector<float> weights_;
    bool warnedShapes_ = false;
};

}  // namespace platform
