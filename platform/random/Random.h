#pragma once
// The engine's random generator: one Mersenne Twister stream for the whole game, seeded at random at
// start or by InitState for tests and replays. The mapping of the raw stream to ranges is our own, not
// the standard library's distributions, so one seed gives the same sequence with every toolchain.
//
// Main thread only.
#include <cstdint>

namespace platform {

class Random {
public:
    /// Restarts the sequence: the same seed always gives the same draws.
    static void InitState(std::uint32_t seed);

    /// Uniform in the closed range [0, 1].
    static float Value();
    /// Uniform in the closed range between min and max (either order).
    static float Range(float min, float max);
    /// Uniform in the half-open range [min, max); min when max <= min.
    static int Range(int min, int max);
};

}  // namespace platform
