/*
 * Supplies the base renderer with a mesh, a pose and blend-shape weights. The mesh is either set
 * in code or looked up by name on first use and then kept, so later changes to MeshName or Widen
 * do nothing while a mesh is held.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"

#include <algorithm>

namespace platform {

// Passing null makes the next SharedMesh call fall back to MeshName.
void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
}

const Mesh* SkinnedMeshRenderer::SharedMesh() {
    if (!mesh_ && !MeshName.empty()) {
        std::shared_ptr<const Mesh> named = MeshLibrary::Named(MeshName);
        if (!named) {
            Log::Error("SkinnedMeshRenderer on '{}': no library mesh named '{}'", GetNode()->Name(),
                       MeshName);
            // Forgetting the name keeps the error from being logged again on every frame.
            MeshName.clear();
            return nullptr;
        }
        if (Widen != 0) {
            // The library's mesh is shared and const, so the shape goes on a copy.
            auto widened = std::make_shared<Mesh>(*named);
            BlendShape shape{"Widen", {}, std::vector<Vector3>(widened->Vertices.size(), Vector3::Zero())};
            // With Widen 0.2 a vertex at x 0.5 gets an offset of 0.1, reaching 0.6 at weight 100;
            // y stays put.
            for (const Vector3& v : widened->Vertices)
                shape.DeltaVertices.push_back(Vector3(v.x * Widen, 0, v.z * Widen));
            widened->BlendShapes.push_back(std::move(shape));
            named = widened;
        }
        mesh_ = named;
    }
    return mesh_.get();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    // Weights may be set before the mesh is known; skipped indices start at 0.
    if (static_cast<std::size_t>(index) >= weights_.size()) weights_.resize(index + 1, 0.0f);
    weights_[index] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < weights_.size() ? weights_[index] : 0.0f;
}

Matrix4x4 SkinnedMeshRenderer::DrawMatrix() const {
    const Node* bone = RootBone.Get();
    if (!bone) return Renderer::DrawMatrix();
    const Node* node = GetNode();
    return bone->LocalToWorldMatrix() *
           Matrix4x4::TRS(node->LocalPosition(), node->LocalRotation(), node->LocalScale());
}

const Mesh* SkinnedMeshRenderer::DrawMesh() {
    const Mesh* mesh = SharedMesh();
    if (mesh && mesh->BlendShapes.size() > MeshDraw::MaxShapes && !warnedShapes_) {
        warnedShapes_ = true;
        Log::Warning("SkinnedMeshRenderer on '{}': only the first {} of {} blend shapes are drawn",
                     GetNode()->Name(), MeshDraw::MaxShapes, mesh->BlendShapes.size());
    }
    return mesh;
}

void SkinnedMeshRenderer::DrawShapeWeights(MeshDraw& draw) const {
    std::size_t shapes = draw.Mesh ? draw.Mesh->BlendShapes.size() : 0;
    // Stops at the shortest of the three limits; a weight of 50 becomes 0.5.
    for (std::size_t s = 0; s < MeshDraw::MaxShapes && s < shapes && s < weights_.size(); ++s)
        draw.ShapeWeights[s] = weights_[s] / 100.0f;
}

}  // namespace platform
