/*
 * Resolves MeshName lazily, leaving a mesh set in code alone.
 */
#include "platform/render/MeshFilter.h"

#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"

namespace platform {

const Mesh* MeshFilter::GetMesh() {
    if ((!mesh_ || !resolvedName_.empty()) && !MeshName.empty() && MeshName != resolvedName_) {
        mesh_ = MeshLibrary::Named(MeshName);
        if (!mesh_) Log::Error("MeshFilter on '{}': no library mesh named '{}'", GetNode()->Name(), MeshName);
        // Recorded after a failure too, so an unknown name is not logged at every call.
        resolvedName_ = MeshName;
    }
    return mesh_.get();
}

}  // namespace platform
