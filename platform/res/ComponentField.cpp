/*
 * Turns a JSON value into a 32-bit mask with one bit per layer, or into an error text.
 */
#include "platform/res/ComponentField.h"

#include "platform/physics/LayerMask.h"

namespace platform {

std::optional<std::uint32_t> ReadLayerMask(const Json& json, std::string& error) {
    // The cast keeps the low 32 bits, so -1 selects every layer.
    if (json.is_number_unsigned() || json.is_number_integer())
        return static_cast<std::uint32_t>(json.get<std::int64_t>());
    if (json.is_string() && json.get<std::string>() == "Everything") return 0xFFFFFFFFu;
    if (json.is_string() && json.get<std::string>() == "Nothing") return 0u;
    if (!json.is_array()) {
        error = "expected a mask number, \"Everything\", \"Nothing\" or a list of layers";
        return std::nullopt;
    }
    std::uint32_t mask = 0;
    for (const Json& entry : json) {
        // Entries of another type become -1 and fail the range check with unknown names.
        int layer = entry.is_number_integer() ? entry.get<int>()
                    : entry.is_string()       ? LayerMask::NameToLayer(entry.get<std::string>())
                                              : -1;
        if (layer < 0 || layer >= LayerMask::LayerCount) {
            error = "unknown layer " + entry.dump();
            return std::nullopt;
        }
        // Layers 1 and 3 give 2 | 8 = 10; an empty list gives 0.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace platform
