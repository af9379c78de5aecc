#pragma once
// The JSON value types of the whole program. nlohmann's json keeps members sorted by name; OrderedJson
// keeps them in the order they were written, for texts people read or compare.
#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace platform
