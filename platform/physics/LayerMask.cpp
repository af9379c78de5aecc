/*
 * Maps layer numbers to names through one table that starts with the engine's names and can be
 * changed while running. Lookups compare exactly and scan up from layer 0, so of two layers with
 * the same name the lower wins.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {
namespace {

// Built on the first call, so a lookup made during static initialisation elsewhere still finds the
// engine names.
std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = [] {
        std::array<std::string, LayerMask::LayerCount> builtIn;
        for (int layer = 0; layer < LayerMask::LayerCount; ++layer)
            builtIn[layer] = LayerMask::EngineLayerName(layer);
        return builtIn;
    }();
    return names;
}

}  // namespace

std::string_view LayerMask::EngineLayerName(int layer) {
    switch (layer) {
        case 0:
            return "Default";
        case 1:
            return "TransparentFX";
        case 2:
            return "Ignore Raycast";
        case 4:
            return "Water";
        case 5:
            return "UI";
        default:
            return {};
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < LayerCount; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < LayerCount ? Names()[layer] : none;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < LayerCount) Names()[layer] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Layers 4 and 5 give 0x10 | 0x20 = 0x30; an unknown name gives -1 & 31 = 31. An empty list
    // gives 0.
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        mask |= 1u << (static_cast<unsigned>(NameToLayer(name)) & 31u);
    return mask;
}

}  // namespace platform
