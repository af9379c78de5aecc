/*
 * Keeps a registry of enabled renderers and turns each into a MeshDraw for one camera. Enabling
 * adds a handle and disabling removes it; ActiveRenderers lists the live ones, and MakeDraw then
 * asks the subclass for mesh, pose and shape weights through virtual calls.
 */
#include "platform/render/Renderer.h"

#include "platform/scene/Handle.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<Handle<Renderer>>& Registry() {
    static std::vector<Handle<Renderer>> renderers;
    return renderers;
}

}  // namespace

Matrix4x4 Renderer::DrawMatrix() const {
    return GetNode()->LocalToWorldMatrix();
}

Material& Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        // The copy replaces SharedMaterial itself, so DrawMaterial picks it up without a second
        // pointer.
        SharedMaterial =
            SharedMaterial ? std::make_shared<Material>(*SharedMaterial) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *SharedMaterial;
}

bool Renderer::MakeDraw(const Matrix4x4& view, MeshDraw& out) {
    const Mesh* mesh = DrawMesh();
    if (!mesh || mesh->Triangles.empty()) return false;
    out = MeshDraw{};
    out.Mesh = mesh;
    out.Material = DrawMaterial();
    out.World = DrawMatrix();
    // Depth is that of the pose's origin, not of the mesh's centre.
    out.ViewDepth = view.MultiplyPoint3x4(out.World.GetPosition()).z;
    bool cut = out.Material && out.Material->HasProperty("_CutY");
    if (cut) {
        Vector3 low, high;
        mesh->Bounds(low, high);
        out.CutMinY = low.y;
        out.CutMaxY = high.y;
    }
    out.Variant = (out.Material && out.Material->MainTexture ? MeshDraw::Textured : 0) | (cut ? MeshDraw::Cut : 0) |
                  (mesh->BlendShapes.empty() ? 0 : MeshDraw::Shaped);
    // Comes after out.Mesh is set, since an override may read the shape count from it.
    DrawShapeWeights(out);
    return true;
}

void Renderer::ActiveRenderers(std::vector<Renderer*>& out) {
    auto& registry = Registry();
    // Drops handles of destroyed renderers first; the loop below dereferences without a null
    // check.
    std::erase_if(registry, [](const Handle<Renderer>& renderer) { return !renderer.Get(); });
    out.clear();
    for (const auto& handle : registry)
        if (Renderer* renderer = handle.Get(); renderer->IsActiveAndEnabled()) out.push_back(renderer);
}

void Renderer::OnEnable() {
    Registry().emplace_back(this);
}

void Renderer::OnDisable() {
    std::erase(Registry(), Handle<Renderer>(this));
}

}  // namespace platform
