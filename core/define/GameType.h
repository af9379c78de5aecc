#pragma once
// Kinds of level the game names; no game logic reads them.
#include <cstdint>

enum class GameType : std::int32_t {
    Normal = 0,
    Trick = 1,
    Reward = 2,
};
