#pragma once
// One request or response header line.
#include <string>

namespace platform {

struct HttpHeader {
    std::string Name;
    std::string Value;
};

}  // namespace platform
