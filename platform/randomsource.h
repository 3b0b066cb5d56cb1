// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Where the pick takes its random draws from; tests give exact values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    // A value uniform in [0, 1), never 1.
    virtual float next() = 0;
};

// The program's generator: seeded once per run from a high-resolution clock.
class ClockSeededRandom final : public RandomSource {
public:
    void seedFromClock() override;
    float next() override;

private:
    std::mt19937 m_engine;
};

// The top 24 bits of `bits` as a float in [0, 1): every value is exact in
// single precision, so the largest is 1 - 2^-24 and the result cannot round
// up to 1.0 (which std::generate_canonical<float> can).
constexpr float unitFloatFromBits(std::uint32_t bits) {
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

} // namespace platform
