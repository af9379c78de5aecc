#pragma once
// What one frame draws, gathered from the scene without touching the GPU: per camera its clear, its
// matrices, opaque and transparent mesh draws, particle quads and the canvases it shows; then the
// canvases shown over everything. UI triangles are already in clip space, in drawing order; the 3D
// models inside a canvas are batches of their own between them. The GL backend draws it as given.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Material;
class Mesh;
class Texture;

struct MeshDraw {
    static constexpr std::size_t MaxShapes = 4;
    // Bits of Variant, the shader it is drawn with.
    static constexpr int Textured = 1;
    static constexpr int Cut = 2;     // "_CutY"
    static constexpr int Shaped = 4;  // the mesh has blend shapes
    static constexpr int VariantCount = 8;

    const platform::Mesh* Mesh = nullptr;
    const platform::Material* Material = nullptr;  // null: plain white, lit
    Matrix4x4 World;
    float ViewDepth = 0;  // for sorting
    float CutMinY = 0;    // the mesh's height range, for "_CutY"
    float CutMaxY = 1;
    int Variant = 0;
    float ShapeWeights[MaxShapes] = {0, 0, 0, 0};  // of the mesh's first blend shapes, 0..1
    // Where on screen it may cover (normalized device coordinates; all of it unless known), so that blended
    // draws which cannot overlap may be drawn in another order.
    float ScreenMinX = -1e30f, ScreenMinY = -1e30f, ScreenMaxX = 1e30f, ScreenMaxY = 1e30f;
};

/// A vertex of particles (world space) or UI (clip space, z = 0).
struct ColorVertex {
    float X, Y, Z;
    float U, V;
    std::uint8_t R, G, B, A;
};

struct CameraPass {
    Matrix4x4 View;
    Matrix4x4 Projection;
    Color Background;
    bool ClearColor = true;
    bool ClearDepth = true;
    std::vector<MeshDraw> Opaque;                // front to back
    std::vector<MeshDraw> Transparent;           // back to front
    std::vector<ColorVertex> Particles;          // quads, alpha blended
    std::vector<ColorVertex> AdditiveParticles;  // quads, added
    std::vector<MeshDraw> CanvasMeshes;          // models inside the canvases it shows
    std::size_t UiFirst = 0;                     // its canvases: a range of the frame's UiBatches
    std::size_t UiCount = 0;

    /// Empties the lists, keeping their storage.
    void Clear() {
        Opaque.clear();
        Transparent.clear();
        Particles.clear();
        AdditiveParticles.clear();
        CanvasMeshes.clear();
        UiFirst = UiCount = 0;
    }
};

/// A screen rectangle in pixels (origin bottom-left) that UI drawing is cut to.
struct ScissorBox {
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const ScissorBox&) const = default;
};

/// UI triangles sharing one texture (null: untextured) and one clip, or (MeshCount > 0) 3D models
/// inside a canvas: draws of the pass's CanvasMeshes, depth-tested among themselves and without fog.
struct UiBatch {
    const platform::Texture* Texture = nullptr;
    std::size_t First = 0;  // first vertex, or first mesh draw
    std::size_t Count = 0;  // vertices (three per triangle)
    bool Clipped = false;
    ScissorBox Clip;
    std::size_t MeshCount = 0;
};

struct FrameList {
    int Width = 0;
    int Height = 0;
    std::vector<CameraPass> Cameras;
    Vector3 LightDirection{0, -1, 0};
    Color LightColor = Color::Black();
    Color Ambient = Color::White();
    bool Fog = false;
    Color FogColor;
    float FogStart = 0;
    float FogEnd = 1;
    std::vector<ColorVertex> UiVertices;
    std::vector<UiBatch> UiBatches;
    std::size_t OverlayFirst = 0;  // UiBatches from here on are drawn over every camera

    /// Empties the lists, keeping their storage (the passes' too) for the next frame.
    void Clear() {
        for (CameraPass& pass : Cameras)
            pass.Clear();
        UiVertices.clear();
        UiBatches.clear();
        OverlayFirst = 0;
    }
};

}  // namespace platform
