#pragma once
// The two kinds of food: an immediate weight change and a gradual one.
#include <cstdint>

enum class FoodType : std::int32_t {
    Immediately = 0,
    Gradually = 1,
};
