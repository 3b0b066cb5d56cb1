// SPDX-License-Identifier: MIT
#include "randomsource.h"

#include <chrono>

namespace platform {

void ClockSeededRandom::seedFromClock() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Both halves of the tick count go into the seed, so runs a second apart
    // and runs a nanosecond apart both differ.
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seed);
}

float ClockSeededRandom::next() {
    return unitFloatFromBits(static_cast<std::uint32_t>(m_engine()));
}

} // namespace platform
