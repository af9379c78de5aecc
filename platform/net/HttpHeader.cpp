#include "platform/net/HttpHeader.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::optional<HttpHeader> HttpHeader::Parse(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return HttpHeader{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))};
}

bool HttpHeader::Is(std::string_view name) const {
    return Name.size() == name.size() &&
           std::equal(Name.begin(), Name.end(), name.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace platform
