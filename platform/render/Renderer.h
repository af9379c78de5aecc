#pragma once
// The base of components that draw a mesh with a material at their node's pose (MeshRenderer,
// SkinnedMeshRenderer). The shared material may be used by many renderers; GetMaterial gives this renderer
// its own copy on first use, so a change made through it (a colour, "_CutY") touches this one only.
#include "platform/math/Matrix4x4.h"
#include "platform/render/FrameList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace platform {

class Renderer : public Component {
public:
    std::shared_ptr<Material> SharedMaterial;

    /// This renderer's own material (a copy of the shared one, or a default white one).
    Material& GetMaterial();
    /// The material it is drawn with (its own copy once made), or null for the default look.
    const Material* DrawMaterial() const { return SharedMaterial.get(); }
    /// The mesh drawn this frame, or null.
    virtual const Mesh* DrawMesh() = 0;
    /// This frame's draw seen through a view matrix; false when there is nothing to draw.
    bool MakeDraw(const Matrix4x4& view, MeshDraw& out);
    /// Where the mesh is drawn: its node's world pose.
    virtual Matrix4x4 DrawMatrix() const;

    /// Enabled renderers on active nodes, in the order they were enabled.
    static void ActiveRenderers(std::vector<Renderer*>& out);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Blend-shape weights (0..1) of the draw; none unless the renderer deforms its mesh.
    virtual void DrawShapeWeights(MeshDraw&) const {}

private:
    bool ownsMaterial_ = false;
};

}  // namespace platform
