#pragma once
// A named text of the settings (a promoted game and its link).
#include <string>

namespace MOSSA {

struct keyValuePair {
    std::string key;
    std::string value;
};

}  // namespace MOSSA
