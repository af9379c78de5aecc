#pragma once
// Kind of a gear, set by each gear when it is created.
#include <cstdint>

enum class GearType : std::int32_t {
    Group = 0,
    Turntable = 1,
    GlassBox = 2,
    GlassWall = 3,
    Exchange = 4,
    Reward = 5,
    Door = 6,
    Lifter = 7,
    Dryer = 8,
    Valve = 9,
    Handrail = 10,
    ItemBalloon = 11,
};
