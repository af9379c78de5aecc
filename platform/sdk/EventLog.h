#pragma once
// The local record of what the analytics, attribution and social services were told: one JSON object per
// line ({"time","sdk","event","fields"}) in "events.jsonl" of the data folder. Every line goes to the file
// in one append, so a crash loses at most the line being written; at the size limit the file becomes
// "events.1.jsonl" (replacing the older one) and a fresh file starts.
//
// Main thread only.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

class EventLog {
public:
    EventLog() = delete;

    static constexpr std::uintmax_t DefaultSizeLimit = 4u << 20;

    /// Appends one event; a write failure is logged once and the line dropped.
    static void Write(std::string_view sdk, std::string_view event, const nlohmann::json& fields);
    /// The current file (in the data folder at the time of the call).
    static std::filesystem::path Path();
    static std::filesystem::path RotatedPath();
    static void SetSizeLimit(std::uintmax_t bytes);
    /// Closes the file; the next Write opens it again (in the data folder of that time).
    static void Close();
};

}  // namespace platform
