/*
 * Turns the stored text of one level entry into a checked configuration. Parse refuses the entry
 * as a whole when its outer shape or id is unusable, but reads the resource elements leniently,
 * leaving defaults where a member is missing or of another type.
 */
#include "content/WebApiLevelConfig.h"

#include "platform/io/JsonParser.h"
#include "platform/log/Log.h"

#include <charconv>

namespace {

// The text of a member that may be written as a string or as a number.
std::string AsText(const platform::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    // Other kinds keep their JSON spelling, so 1.5 becomes "1.5" and true becomes "true".
    return value.dump();
}

}  // namespace

std::optional<WebApiLevelConfig> WebApiLevelConfig::Parse(std::string_view text) {
    std::string error;
    const auto entry = platform::JsonParser::Parse(text, &error);
    if (!entry || !entry->is_object() || !entry->contains("id") || !entry->contains("min_app_version") ||
        !entry->contains("resources") || !(*entry)["resources"].is_array()) {
        // Valid JSON of the wrong shape leaves no parser message, so the text itself is logged.
        platform::Log::Warning("level entry is not a usable configuration: {}",
                               error.empty() ? std::string(text) : error);
        return std::nullopt;
    }
    WebApiLevelConfig config;
    const std::string id = AsText((*entry)["id"]);
    const auto [end, parseError] = std::from_chars(id.data(), id.data() + id.size(), config.id);
    // The whole text must be consumed: "12" passes, while "12a", an empty text and a number too
    // large for int are refused.
    if (parseError != std::errc() || end != id.data() + id.size()) {
        platform::Log::Warning("level entry has an id that is not a number: {}", id);
        return std::nullopt;
    }
    config.min_app_version = AsText((*entry)["min_app_version"]);
    for (const platform::Json& element : (*entry)["resources"]) {
        LevelResources resource;
        if (element.is_object()) {
            if (element.contains("url") && element["url"].is_string()) resource.url = element["url"];
            if (element.contains("compressed") && element["compressed"].is_number_integer())
                resource.compressed = element["compressed"];
            if (element.contains("md5") && element["md5"].is_string()) resource.md5 = element["md5"];
        }
        // An element that is not an object still adds an empty resource, so positions match the
        // array.
        config.resources.push_back(std::move(resource));
    }
    return config;
}
