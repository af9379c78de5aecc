/*
 * Parses a stored record and copies out its integers, refusing whatever does not fit an int. The
 * caller parses first and then reads member by member from the same object; an absent member
 * counts as success, and a false return comes with outError filled and the output untouched.
 */
#include "core/data/RecordJson.h"

#include "platform/io/JsonParser.h"

#include <cstdint>
#include <limits>

namespace {

bool IsInt32(const platform::Json& value) {
    // Unsigned values are tested first because they also count as integers: 18446744073709551615
    // read as int64 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

std::optional<platform::Json> RecordJson::ParseObject(std::string_view text, std::string& outError) {
    std::optional<platform::Json> value = platform::JsonParser::Parse(text, &outError);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        outError = "not a JSON object";
        return std::nullopt;
    }
    return value;
}

bool RecordJson::ReadInt(const platform::Json& object, const char* name, int& outValue,
                         std::string& outError) {
    auto member = object.find(name);
    if (member == object.end()) return true;
    if (!IsInt32(*member)) {
        outError = std::string(name) + " is not an integer";
        return false;
    }
    outValue = member->get<int>();
    return true;
}

bool RecordJson::ReadIntList(const platform::Json& object, const char* name, std::vector<int>& outValues,
                             std::string& outError) {
    auto member = object.find(name);
    if (member == object.end()) return true;
    if (!member->is_array()) {
        outError = std::string(name) + " is not a list";
        return false;
    }
    // Collected apart, so [1,"x"] fails without leaving the 1 in outValues.
    std::vector<int> values;
    for (const auto& item : *member) {
        if (!IsInt32(item)) {
            outError = std::string(name) + " holds a value that is not an integer";
            return false;
        }
        values.push_back(item.get<int>());
    }
    outValues = std::move(values);
    return true;
}
