#pragma once
// The 32 named physics layers and the masks built from their names. The engine names layers 0, 1, 2, 4
// and 5 ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); content names the others.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerMask {
public:
    static constexpr int LayerCount = 32;

    /// The layer of a name, or -1 when no layer is called so.
    static int NameToLayer(std::string_view name);
    /// The name of layer 0..31, or "" when it has none (or is out of range).
    static const std::string& LayerToName(int layer);
    /// The engine's own name of a layer (0, 1, 2, 4, 5), else "".
    static std::string_view EngineLayerName(int layer);
    /// Names a layer (the content's layer table); an empty name clears it. Out-of-range layers are ignored.
    static void SetLayerName(int layer, std::string name);

    /// Mask with the bit of every named layer set. An unknown name sets bit 31, as the game's own layer
    /// helper does with layer -1, so a typo shows up as a mask that hits only layer 31.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static std::uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace platform
