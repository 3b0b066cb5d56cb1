// SPDX-License-Identifier: MIT
#pragma once

// Windows only: the system's own words for an error code, as UTF-8, and
// UTF-8 from a path, for messages.

#include <filesystem>
#include <string>

namespace platform::win32 {

std::string systemReason(unsigned long error);
std::string utf8Of(const std::filesystem::path& path);

} // namespace platform::win32
