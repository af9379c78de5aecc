#include "base/collections/MyCollections.h"

#include "base/collections/MyCommonConstants.h"
#include "platform/random/Random.h"

#include <cmath>
#include <random>

namespace MOSSA {

// Index choices use the engine's generator, so seeded runs repeat.
int MyCollections::RandomRange(int minInclusive, int maxExclusive) {
    return platform::Random::Range(minInclusive, maxExclusive);
}

double MyCollections::SystemRandomValue() {
    const double value = std::generate_canonical<double, 53>(MyCommonConstants::SystemRandom);
    // generate_canonical may round up to 1; a roll of exactly the total weight would choose nothing.
    return value < 1.0 ? value : std::nextafter(1.0, 0.0);
}

bool MyCollections::CheckIndex(int index, int maxIndex) {
    if (index < 0) {
        platform::Log::Error("Index is less than zero. Array is not modified");
        return false;
    }
    if (index > maxIndex) {
        platform::Log::Error("Index exceeds array length. Array is not modified");
        return false;
    }
    return true;
}

}  // namespace MOSSA
