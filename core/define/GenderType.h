#pragma once
// Gender of a clothes model; the numbers are those of the cloth table's Gender column.
#include <cstdint>

enum class GenderType : std::int32_t {
    Boy = 1,
    Girl = 2,
};
