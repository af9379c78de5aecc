#pragma once
// Which couple a character, a bag or a love refresh belongs to.
#include <cstdint>

enum class ControllerType : std::int32_t {
    Player = 1,
    Npc = 2,
};
