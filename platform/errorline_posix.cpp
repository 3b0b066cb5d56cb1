// SPDX-License-Identifier: MIT
#include "errorline.h"

#include <cstdio>

namespace platform {

void writeErrorLine(std::string_view utf8) {
    // Written by length, since a string_view need not end in a null byte.
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace platform
