#pragma once
// The project's physics layer names, collision matrix and tag list, from one content file
// ("ProjectSettings/TagsAndLayers.json" under the resource folder; format in README.md). Read at boot
// before any scene or prefab, and again whenever resources are first read from another folder that has
// one, so tests that load the shipped resources see the same table as the game.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TagsAndLayers {
public:
    /// The resource path of the table.
    static constexpr const char* ResourcePath = "ProjectSettings/TagsAndLayers";

    /// Reads the table of the resource folder and applies it. False with an error line when the file is
    /// missing or malformed; the layer names and matrix then stay as they were.
    static bool Load();
    /// Applies the table of the resource folder if it has one; a folder without one changes nothing.
    static void LoadIfPresent();

    /// Applies a table given as text (file names it in error lines). Layers the text does not name keep
    /// only the engine's own names; every pair of layers collides unless the text lists it as ignored.
    static bool Apply(std::string_view text, const std::string& file);

    /// The tags of the last table applied (empty before any).
    static const std::vector<std::string>& Tags();
    /// True when no table was applied yet, or the table lists the tag.
    static bool IsKnownTag(std::string_view tag);
};

}  // namespace platform
