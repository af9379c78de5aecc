#include "platform/ui/UiParts.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

struct Entry {
    std::uint64_t version = 0;
    UiParts parts;
};

template <class T>
void Keep(T*& slot, Component* component) {
    if (!slot) slot = dynamic_cast<T*>(component);
}

// Keyed by address and checked by the node's component version, which no other node ever shares, so
// entries of freed nodes are never read; they are dropped in one go once they pile up.
std::unordered_map<const Node*, Entry>& Cache() {
    static std::unordered_map<const Node*, Entry> cache;
    return cache;
}

}  // namespace

void PruneUiParts() {
    constexpr std::size_t kMaxEntries = 16384;
    if (Cache().size() >= kMaxEntries) Cache().clear();
}

const UiParts& PartsOf(const Node& node) {
    auto& cache = Cache();
    auto found = cache.find(&node);
    if (found != cache.end() && found->second.version == node.ComponentsVersion()) return found->second.parts;
    Entry& entry = found != cache.end() ? found->second : cache[&node];
    entry.version = node.ComponentsVersion();
    UiParts& parts = entry.parts;
    parts.rect = nullptr;
    parts.fitter = nullptr;
    parts.group = nullptr;
    parts.element = nullptr;
    parts.canvas = nullptr;
    parts.mask = nullptr;
    parts.graphics.clear();
    for (const auto& owned : node.Components()) {
        Component* component = owned.get();
        Keep(parts.rect, component);
        Keep(parts.fitter, component);
        Keep(parts.group, component);
        Keep(parts.element, component);
        Keep(parts.canvas, component);
        Keep(parts.mask, component);
        if (auto* graphic = dynamic_cast<Graphic*>(component)) parts.graphics.push_back(graphic);
    }
    return parts;
}

}  // namespace platform
