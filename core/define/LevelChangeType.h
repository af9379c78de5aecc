#pragma once
// The heaven/hell branch chosen in a change level.
#include <cstdint>

enum class LevelChangeType : std::int32_t {
    Normal = 0,
    Heaven = 1,
    Hell = 2,
};
