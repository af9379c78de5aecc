#pragma once
// Draws the mesh of its node's MeshFilter.
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    const Mesh* DrawMesh() override;
};

}  // namespace platform
