// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// The one failure that ends a run before the main window shows. Its message is
// written for the user: what happened, which file, why, and what to do.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

// A whole number with its thousands grouped, as English writes it, as every
// number in the program's words is.
std::string groupedNumber(std::int64_t number);

} // namespace platform
