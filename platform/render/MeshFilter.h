#pragma once
// Which mesh a node's MeshRenderer draws: a mesh set in code, or a library mesh by name ("Capsule").
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace platform {

class MeshFilter : public Component {
public:
    /// A MeshLibrary name, used while no mesh was set in code.
    std::string MeshName;

    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        resolvedName_.clear();
    }
    /// Null when there is neither a mesh nor a known name.
    const Mesh* GetMesh();

private:
    std::shared_ptr<const Mesh> mesh_;
    std::string resolvedName_;
};

}  // namespace platform
