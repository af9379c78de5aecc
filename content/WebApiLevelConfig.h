#pragma once
// The configuration of one downloadable level, read from its stored entry text.
#include "content/LevelResources.h"

#include <optional>
#include <string_view>
#include <vector>

struct WebApiLevelConfig {
    int id = 0;
    std::string min_app_version;
    std::vector<LevelResources> resources;  // only the first is used

    /// Nothing when the text is not a JSON object with id, min_app_version and resources.
    static std::optional<WebApiLevelConfig> Parse(std::string_view text);
};
