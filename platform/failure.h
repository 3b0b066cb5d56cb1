// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one failure that ends a run before the main window shows. Its message is
// written for the user: what happened, which file, why, and what to do.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
