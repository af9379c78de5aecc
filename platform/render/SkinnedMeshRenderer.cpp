#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"

#include <algorithm>

namespace platform {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    deformedFrom_ = nullptr;
}

const Mesh* SkinnedMeshRenderer::SharedMesh() {
    if (!mesh_ && !MeshName.empty()) {
        std::shared_ptr<const Mesh> named = MeshLibrary::Named(MeshName);
        if (!named) {
            Log::Error("SkinnedMeshRenderer on '{}': no library mesh named '{}'", GetNode()->Name(),
                       MeshName);
            MeshName.clear();
            return nullptr;
        }
        if (Widen != 0) {
            auto widened = std::make_shared<Mesh>(*named);
            BlendShape shape{"Widen", {}, std::vector<Vector3>(widened->Vertices.size(), Vector3::Zero())};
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
    const Mesh* source = SharedMesh();
    if (!source) return nullptr;
    bool anyWeight = std::any_of(weights_.begin(), weights_.end(), [](float w) { return w != 0; });
    if (!anyWeight || source->BlendShapes.empty()) return source;
    // Deform on the CPU only when the weights or the mesh changed: weights move a few times per level.
    if (deformedFrom_ == source && deformedWeights_ == weights_) return &deformed_;
    deformed_ = *source;
    deformed_.BlendShapes.clear();
    for (std::size_t s = 0; s < source->BlendShapes.size() && s < weights_.size(); ++s) {
        const BlendShape& shape = source->BlendShapes[s];
        float t = weights_[s] / 100.0f;
        if (t == 0) continue;
        for (std::size_t v = 0; v < deformed_.Vertices.size(); ++v) {
            if (v < shape.DeltaVertices.size()) deformed_.Vertices[v] += shape.DeltaVertices[v] * t;
            if (v < shape.DeltaNormals.size() && v < deformed_.Normals.size())
                deformed_.Normals[v] = (deformed_.Normals[v] + shape.DeltaNormals[v] * t).Normalized();
        }
    }
    deformed_.MarkChanged();
    deformedFrom_ = source;
    deformedWeights_ = weights_;
    return &deformed_;
}

}  // namespace platform
