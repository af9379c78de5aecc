#pragma once
// Shared state of the base library's utilities.
#include <random>

namespace MOSSA {

class MyCommonConstants {
public:
    /// The generator of exclusive sampling and weighted picks (the rest uses the engine's stream). Seeded
    /// from the device at start; tests may reseed it.
    static inline std::mt19937 SystemRandom{std::random_device{}()};
};

}  // namespace MOSSA
