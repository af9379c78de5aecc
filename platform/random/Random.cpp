#include "platform/random/Random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Uniform in [0, bound) by rejection, free of modulo bias. bound must be positive.
std::uint32_t Below(std::uint64_t bound) {
    constexpr std::uint64_t outcomes = std::uint64_t{1} << 32;
    const std::uint64_t limit = outcomes - outcomes % bound;
    std::uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<std::uint32_t>(draw % bound);
}

// 2^24 steps: every float of the result is exact, and both ends are reachable.
constexpr std::uint32_t kSteps = 1u << 24;

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

float Random::Value() {
    return static_cast<float>(Below(kSteps + 1)) / kSteps;
}

float Random::Range(float min, float max) {
    double t = static_cast<double>(Below(kSteps + 1)) / kSteps;
    float value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    // Rounding must not step outside the range the caller named.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

}  // namespace platform
