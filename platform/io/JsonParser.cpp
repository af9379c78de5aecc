#include "platform/io/JsonParser.h"

namespace platform {
namespace {

template <class Value>
std::optional<Value> ParseAs(std::string_view text, std::string* error) {
    try {
        return Value::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<Json> JsonParser::Parse(std::string_view text, std::string* error) {
    return ParseAs<Json>(text, error);
}

std::optional<OrderedJson> JsonParser::ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<OrderedJson>(text, error);
}

}  // namespace platform
