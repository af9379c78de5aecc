#pragma once
// The side a gear currently favours.
#include <cstdint>

enum class MarkStand : std::int32_t {
    Player = 0,
    Npc = 1,
    Neutrality = 2,
};
