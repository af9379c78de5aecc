/*
 * Checks the shared random generator: a seed fixes its sequence, integer ranges leave out their
 * upper end and float ranges stay within both bounds. The generator's state is global, so each
 * test seeds it before drawing and does not depend on earlier tests.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using platform::Random;

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(Random::Range(0, 1000) + Random::Range(-1.0f, 1.0f));
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        // The width INT_MAX - INT_MIN does not fit in an int, so this fails if the range is
        // computed in plain int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, FloatRangesStayInsideTheirClosedBounds) {
    Random::InitState(11);
    float low = 1, high = 0;
    for (int i = 0; i < 20000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        float ranged = Random::Range(-0.1f, 0.3f);
        ASSERT_GE(ranged, -0.1f);
        ASSERT_LE(ranged, 0.3f);
        float reversed = Random::Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // About 20 of 20000 even draws fall below 0.001.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

}  // namespace
