#pragma once
// One downloadable file of a level: where it is, and its MD5 (which also names its cache file).
#include <string>

struct LevelResources {
    std::string url;
    int compressed = 0;  // carried, not read
    std::string md5;     // lower-case hex
};
