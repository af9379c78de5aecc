#pragma once
// Meaning of the level table's LevelType column; only Normal and Special occur there.
#include <cstdint>

enum class LevelType : std::int32_t {
    Normal = 1,
    Coin = 2,
    Special = 3,
};
