/*
 * Reads the resource folder's table of layer names, ignored collision pairs and tags, and puts it
 * into effect. Load and LoadIfPresent fetch the file and hand its text to Apply, which assembles
 * names, collision rows and tags in locals first. Only then are they passed to LayerMask,
 * PhysicsWorld and the shared state that the tag queries read.
 */
#include "platform/res/TagsAndLayers.h"

#include "platform/device/Paths.h"
#include "platform/io/FileBytes.h"
#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {
namespace {

struct TableState {
    std::vector<std::string> tags;
    bool applied = false;
    std::filesystem::path loadedFile;  // the last file applied, so a folder's table is read once
};

TableState& State() {
    static TableState state;
    return state;
}

// Worked out anew on each call, so it follows a change of the resource folder.
std::filesystem::path TableFile() {
    return Paths::ResourceFolder() / (std::string(TagsAndLayers::ResourcePath) + ".json");
}

// A layer named in the matrix: its number or a name of this table.
int LayerOf(const Json& value, const std::array<std::string, LayerMask::LayerCount>& names) {
    if (value.is_number_integer()) {
        int layer = value.get<int>();
        // Numbers outside the table give -1, which Apply reports as an unknown layer.
        return layer >= 0 && layer < LayerMask::LayerCount ? layer : -1;
    }
    if (!value.is_string()) return -1;
    auto found = std::find(names.begin(), names.end(), value.get<std::string>());
    // Unnamed layers are empty strings, so an empty name would match the first of them; it is
    // refused instead.
    return found == names.end() || found->empty() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

bool TagsAndLayers::Load() {
    std::filesystem::path file = TableFile();
    std::optional<std::vector<std::uint8_t>> bytes = FileBytes::ReadAll(file);
    if (!bytes) {
        Log::Error("{}: the layer and tag table cannot be read; layers keep the engine's names only",
                   file.string());
        return false;
    }
    if (!Apply(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file.string()))
        return false;
    // Recorded only after a successful Apply, so a file that failed can be tried again by
    // LoadIfPresent.
    State().loadedFile = file;
    return true;
}

void TagsAndLayers::LoadIfPresent() {
    std::filesystem::path file = TableFile();
    std::error_code error;
    // A missing table is no error here, unlike in Load, which logs it.
    if (file != State().loadedFile && std::filesystem::is_regular_file(file, error)) Load();
}

bool TagsAndLayers::Apply(std::string_view text, const std::string& file) {
    std::string parseError;
    std::optional<Json> json = JsonParser::Parse(text, &parseError);
    if (!json || !json->is_object()) {
        Log::Error("{}: malformed layer and tag table: {}", file, json ? "not an object" : parseError);
        return false;
    }
    // Built completely before anything is applied, so a bad file leaves the old table in place.
    std::array<std::string, LayerMask::LayerCount> names;
    // Starting from the engine's names keeps them for each layer the file does not mention.
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer)
        names[layer] = LayerMask::EngineLayerName(layer);
    if (auto layers = json->find("layers"); layers != json->end()) {
        if (!layers->is_object()) {
            Log::Error("{}: 'layers' must map layer numbers to names", file);
            return false;
        }
        for (const auto& [key, value] : layers->items()) {
            int layer = -1;
            // The whole key must be a number: for "8x" parsing stops at the x, end falls short of
            // the key's end and the entry is skipped. One bad entry does not reject the rest of
            // the file.
            auto [end, failure] = std::from_chars(key.data(), key.data() + key.size(), layer);
            if (failure != std::errc() || end != key.data() + key.size() || layer < 0 ||
                layer >= LayerMask::LayerCount || !value.is_string()) {
                Log::Error("{}: layers: '{}' must be a layer number 0..31 with a name", file, key);
                continue;
            }
            if (!names[layer].empty() && names[layer] != value.get<std::string>())
                Log::Warning("{}: layer {} is the engine's '{}'; the file renames it '{}'", file, layer,
                             names[layer], value.get<std::string>());
            names[layer] = value.get<std::string>();
        }
    }
    std::array<std::uint32_t, LayerMask::LayerCount> rows;
    // All bits set means each layer collides with each other one; the file only takes pairs away.
    rows.fill(0xFFFFFFFFu);
    if (auto ignored = json->find("ignoreCollisions"); ignored != json->end() && ignored->is_array()) {
        for (const Json& pair : *ignored) {
            // Names are looked up in the array just filled, so pairs can use names from this same
            // file. That is why "layers" has to be handled first.
            int first = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0], names) : -1;
            int second = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1], names) : -1;
            if (first < 0 || second < 0) {
                Log::Error("{}: ignoreCollisions: {} is not a pair of known layers", file, pair.dump());
                continue;
            }
            // Both rows are changed to keep the matrix symmetric: for the pair 8 and 9, row 8
            // loses bit 9 and row 9 loses bit 8.
            rows[first] &= ~(1u << second);
            rows[second] &= ~(1u << first);
        }
    } else if (ignored != json->end()) {
        Log::Error("{}: 'ignoreCollisions' must be a list of layer pairs", file);
    }
    std::vector<std::string> tags;
    if (auto list = json->find("tags"); list != json->end() && list->is_array()) {
        for (const Json& tag : *list)
            if (tag.is_string())
                tags.push_back(tag.get<std::string>());
            else
                Log::Error("{}: tags: {} is not a text", file, tag.dump());
    } else if (list != json->end()) {
        Log::Error("{}: 'tags' must be a list of texts", file);
    }

    // Writes all layers, not only those in the file, so names from a previously applied table do
    // not linger.
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer)
        LayerMask::SetLayerName(layer, names[layer]);
    PhysicsWorld::Get().SetCollisionMatrix(rows);
    State().tags = std::move(tags);
    State().applied = true;
    return true;
}

const std::vector<std::string>& TagsAndLayers::Tags() {
    return State().tags;
}

bool TagsAndLayers::IsKnownTag(std::string_view tag) {
    const TableState& state = State();
    // Until a table has been applied every tag counts as known. After that only listed tags do, so
    // a table without "tags" leaves none known.
    return !state.applied || std::find(state.tags.begin(), state.tags.end(), tag) != state.tags.end();
}

}  // namespace platform
