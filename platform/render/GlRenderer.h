#pragma once
// Draws frame lists with OpenGL ES 3.0 or desktop GL 3.3 core (the same shaders, with the #version line
// of the context). Keeps GPU copies of meshes and textures, refreshed when they change and freed when
// they are destroyed; a texture's pixels live only here once uploaded. Needs the window's context
// current; main thread only.
#include "platform/io/Picture.h"
#include "platform/render/FrameList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class GlRenderer {
public:
    /// Null with outError when the GL functions or shaders are not available.
    static std::unique_ptr<GlRenderer> Create(bool es, std::string& outError);
    ~GlRenderer();

    /// Calls made by the last Draw: all of them, those drawing meshes, the meshes they drew and their
    /// triangles.
    struct Stats {
        std::size_t DrawCalls = 0;
        std::size_t MeshDrawCalls = 0;
        std::size_t MeshInstances = 0;
        std::size_t MeshTriangles = 0;
    };

    void Draw(const FrameList& frame);
    Stats LastFrame() const;
    /// Waits until the GPU has finished (for timing).
    void Finish();
    /// The back buffer as drawn, rows from the top.
    Picture ReadPixels(int width, int height);
    /// Gives every live texture its pixels back from its GPU copy (freeing that), so a renderer made later
    /// can upload them again.
    void SaveTextures();

private:
    GlRenderer() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
