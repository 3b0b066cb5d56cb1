// SPDX-License-Identifier: MIT
#pragma once

#include "platform/randomsource.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testsupport {

// Gives the draws it was made with, in order, and counts the seedings.
class FixedDraws final : public platform::RandomSource {
public:
    explicit FixedDraws(std::vector<float> draws) : m_draws(std::move(draws)) {}

    void seedFromClock() override { ++seedings; }
    float next() override {
        if (m_next >= m_draws.size()) {
            throw std::logic_error("FixedDraws: more draws taken than given");
        }
        return m_draws[m_next++];
    }

    std::size_t taken() const { return m_next; }
    int seedings = 0;

private:
    std::vector<float> m_draws;
    std::size_t m_next = 0;
};

} // namespace testsupport
