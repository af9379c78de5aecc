#pragma once
// States of the NPC's throw state machine.
#include <cstdint>

enum class PlayerState : std::int32_t {
    None = 0,
    CheckCooldown = 1,
    CheckThrow = 2,
    ThrowBall = 3,
};
