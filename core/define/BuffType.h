#pragma once
// Kind of a timed buff on a character.
#include <cstdint>

enum class BuffType : std::int32_t {
    GainWeight = 0,
    LostWeight = 1,
    GraduallyShoot = 2,
};
