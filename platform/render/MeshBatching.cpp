/*
 * Sorts a camera's draws so that those able to share a call become neighbours, then cuts the list
 * into runs. SharesDrawCall is the test behind this: SortTransparent pulls partners together with
 * it, and RunEnd measures a run with it. SortOpaque compares much the same properties one by one
 * instead, so a change to the test may need a matching change in its keys.
 */
#include "platform/render/MeshBatching.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace platform {
namespace {

const Texture* TextureOf(const MeshDraw& draw) {
    return draw.Material ? draw.Material->MainTexture.get() : nullptr;
}

bool LitOf(const MeshDraw& draw) {
    return !draw.Material || draw.Material->Lit;
}

// A missing material counts as one without floats, so the two can share a call.
bool SameFloats(const Material* a, const Material* b) {
    if (a == b) return true;
    bool emptyA = !a || a->Floats().empty(), emptyB = !b || b->Floats().empty();
    if (emptyA || emptyB) return emptyA && emptyB;
    return a->Floats() == b->Floats();
}

}  // namespace

bool MeshBatching::SharesDrawCall(const MeshDraw& a, const MeshDraw& b) {
    return a.Mesh == b.Mesh && a.Variant == b.Variant && !(a.Variant & MeshDraw::Shaped) &&
           TextureOf(a) == TextureOf(b) && LitOf(a) == LitOf(b) && SameFloats(a.Material, b.Material);
}

void MeshBatching::SortOpaque(std::vector<MeshDraw>& draws) {
    // std::less orders pointers to unrelated objects, which the plain < operator does not promise.
    std::less<const void*> before;
    std::sort(draws.begin(), draws.end(), [&](const MeshDraw& a, const MeshDraw& b) {
        if (a.Variant != b.Variant) return a.Variant < b.Variant;
        if (TextureOf(a) != TextureOf(b)) return before(TextureOf(a), TextureOf(b));
        if (LitOf(a) != LitOf(b)) return LitOf(a) < LitOf(b);
        if (a.Mesh != b.Mesh) return before(a.Mesh, b.Mesh);
        if (a.Material != b.Material) return before(a.Material, b.Material);
        return a.ViewDepth < b.ViewDepth;
    });
}

void MeshBatching::SortTransparent(std::vector<MeshDraw>& draws) {
    std::sort(draws.begin(), draws.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.ViewDepth > b.ViewDepth; });
    for (std::size_t j = 1; j < draws.size(); ++j)
        for (std::size_t k = j; k-- > 0;) {
            // With A1, B, A2 from back to front and B clear of A2, the list becomes A1, A2, B.
            // Sharing is tested before overlap, since A2 still follows its partner.
            if (SharesDrawCall(draws[k], draws[j])) {
                std::rotate(draws.begin() + static_cast<std::ptrdiff_t>(k + 1),
                            draws.begin() + static_cast<std::ptrdiff_t>(j),
                            draws.begin() + static_cast<std::ptrdiff_t>(j + 1));
                break;
            }
            if (MayOverlap(draws[k], draws[j])) break;
        }
}

bool MeshBatching::MayOverlap(const MeshDraw& a, const MeshDraw& b) {
    return a.ScreenMinX <= b.ScreenMaxX && b.ScreenMinX <= a.ScreenMaxX && a.ScreenMinY <= b.ScreenMaxY &&
           b.ScreenMinY <= a.ScreenMaxY;
}

std::size_t MeshBatching::RunEnd(std::span<const MeshDraw> draws, std::size_t first) {
    // Starting past first also moves a caller on over a Shaped draw, which does not even share
    // with itself.
    std::size_t end = first + 1;
    while (end < draws.size() && SharesDrawCall(draws[first], draws[end]))
        ++end;
    return end;
}

}  // namespace platform
