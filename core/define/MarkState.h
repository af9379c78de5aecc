#pragma once
// Whether hitting a gear's mark helps or hurts.
#include <cstdint>

enum class MarkState : std::int32_t {
    Beneficial = 0,
    Harmful = 1,
};
