/*
 * Looks up the node's MeshFilter at each call; without one, returns null.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace platform {

const Mesh* MeshRenderer::DrawMesh() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetMesh() : nullptr;
}

}  // namespace platform
