// SPDX-License-Identifier: MIT
#include "platform/randomsource.h"

#include <array>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(UnitFloatFromBits, CoversZeroToJustBelowOne) {
    EXPECT_EQ(platform::unitFloatFromBits(0), 0.0f);
    // A plain float division of 0xFFFFFFFF by 2^32 rounds up to 1.0f, so the greatest input must
    // give exactly the float below one, 1 - 2^-24.
    EXPECT_EQ(platform::unitFloatFromBits(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
    EXPECT_LT(platform::unitFloatFromBits(0xFFFFFFFFu), 1.0f);
}

TEST(ClockSeededRandom, DrawsStayInTheUnitInterval) {
    platform::ClockSeededRandom random;
    random.seedFromClock();
    // Each extreme starts at the opposite end, so the draws alone decide both.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float x = random.next();
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // Not a statistics test: only that the draws spread over the interval.
    EXPECT_LT(lowest, 0.001f);
    // Evenly spread draws put about 200 of the 200000 in each outer thousandth.
    EXPECT_GT(highest, 0.999f);
}

TEST(ClockSeededRandom, SeedingTwiceGivesDifferentRuns) {
    platform::ClockSeededRandom a;
    platform::ClockSeededRandom b;
    a.seedFromClock();
    // The clock has moved on before the second seeding, however coarse its
    // grain (Wine's is a scheduler tick).
    using Clock = std::chrono::high_resolution_clock;
    const Clock::time_point seeded = Clock::now();
    while (Clock::now() == seeded) {
    }
    b.seedFromClock();
    const auto four = [](platform::RandomSource& r) {
        return std::array{r.next(), r.next(), r.next(), r.next()};
    };
    EXPECT_NE(four(a), four(b));
}

} // namespace
