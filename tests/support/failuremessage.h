// SPDX-License-Identifier: MIT
#pragma once

#include "platform/failure.h"

#include <string>
#include <utility>

namespace testsupport {

// The message of the platform::Failure that `action` throws, or empty when it
// throws none.
template <typename Action> std::string failureMessageOf(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const platform::Failure& failure) {
        return failure.what();
    }
    return {};
}

} // namespace testsupport
