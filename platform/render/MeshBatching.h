#pragma once
// Which of a camera's mesh draws are drawn together. Draws of one mesh with one shader and materials that
// differ at most in colour become one instanced draw call (a crowd of spectators, a row of coins), since the
// software rasterizer and phone drivers pay for every call. The colour, pose and normal matrix travel per
// instance. Meshes with blend shapes are drawn one by one (their weights are per renderer).
#include "platform/render/FrameList.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

struct MeshBatching {
    /// Whether b can be drawn in the same call as a.
    static bool SharesDrawCall(const MeshDraw& a, const MeshDraw& b);
    /// Opaque draws in drawing order: those that can share a call side by side (by shader, texture,
    /// lighting, mesh, material), near first among them.
    static void SortOpaque(std::vector<MeshDraw>& draws);
    /// Blended draws back to front, each then moved up behind the last earlier draw it can share a call
    /// with unless it overlaps on screen a draw it would pass (only overlapping blended surfaces depend on
    /// their order).
    static void SortTransparent(std::vector<MeshDraw>& draws);
    /// Whether the screen areas the draws may cover meet.
    static bool MayOverlap(const MeshDraw& a, const MeshDraw& b);
    /// The end of the run of draws from first on that are drawn in one call (first + 1 at least).
    static std::size_t RunEnd(std::span<const MeshDraw> draws, std::size_t first);
};

}  // namespace platform
