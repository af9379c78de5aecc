#pragma once
// Reads the members of a stored player record by name. A missing member leaves its field as it is; a
// member of the wrong kind makes the whole text unreadable, so nothing half-read is ever used.
#include "platform/io/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RecordJson {
public:
    RecordJson() = delete;

    /// The object in text, or nothing with outError set when text is not a JSON object.
    static std::optional<platform::Json> ParseObject(std::string_view text, std::string& outError);
    /// False with outError set when the member exists but is not a 32-bit integer.
    static bool ReadInt(const platform::Json& object, const char* name, int& outValue, std::string& outError);
    /// False with outError set when the member exists but is not an array of 32-bit integers.
    static bool ReadIntList(const platform::Json& object, const char* name, std::vector<int>& outValues,
                            std::string& outError);
};
