/*
 * Seeds the shared generator and checks its exact first values, then draws repeatedly to check the
 * bounds of each kind of range.
 */
#include "engine/math/Random.h"

#include <set>

#include <gtest/gtest.h>

TEST(Random, ASeedFixesTheSequence) {
    // The upper halves of SplitMix64's first outputs from a state of zero.
    Random::InitState(0);
    // A range of 0x10000 keeps the top 16 bits of the draw.
    EXPECT_EQ(Random::Range(0, 0x10000), 0xE220);
    EXPECT_EQ(Random::Range(0, 0x10000), 0x6E78);
}

TEST(Random, StaysWithinItsBounds) {
    Random::InitState(1);
    std::set<int> rising;
    std::set<int> falling;
    for (int i = 0; i < 200; ++i) {
        rising.insert(Random::Range(-1, 2));
        // The first bound is included and the second is not, even when they are reversed.
        falling.insert(Random::Range(2, -1));
        EXPECT_EQ(Random::Range(4, 4), 4);
        EXPECT_EQ(Random::Range(0.1f, 0.1f), 0.1f);
        // The span of 6e38 is beyond the largest float, so a plain subtraction would overflow to
        // infinity.
        EXPECT_TRUE(std::isfinite(Random::Range(-3e38f, 3e38f)));
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1, 1e-5);
    }
    EXPECT_EQ(rising, (std::set{-1, 0, 1}));
    EXPECT_EQ(falling, (std::set{0, 1, 2}));
}
