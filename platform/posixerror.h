// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: the system's words for an error, to follow the program's own.

#include <cctype>
#include <cstring>
#include <string>

namespace platform::posix {

// The C library's words for `error`, starting in lower case as they follow a
// colon in the program's sentences ("permission denied").
inline std::string systemReason(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

} // namespace platform::posix
