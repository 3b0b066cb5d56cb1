// SPDX-License-Identifier: MIT
// What every system shares; the rest is in windowsystem_<system>.cpp.
#include "windowsystem.h"

#include <algorithm>

namespace platform {

std::string waylandClientVersionOf(std::string_view fileName) {
    constexpr std::string_view kStem = "libQt6WaylandClient.so.";
    if (!fileName.starts_with(kStem)) {
        return {};
    }
    const std::string_view version = fileName.substr(kStem.size());
    // Two dots, none at either end or side by side, and otherwise only digits leave exactly three
    // non-empty numbers: "6.4.2" passes, while "6", from the soname link, has no dot and fails.
    const bool threeNumbers = std::count(version.begin(), version.end(), '.') == 2 &&
                              !version.starts_with('.') && !version.ends_with('.') &&
                              version.find("..") == std::string_view::npos &&
                              version.find_first_not_of("0123456789.") == std::string_view::npos;
    // Copied, since the view points into the caller's characters, which may not outlive the
    // result.
    return threeNumbers ? std::string(version) : std::string();
}

} // namespace platform
