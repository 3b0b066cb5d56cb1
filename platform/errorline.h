// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace platform {

// Writes one line of UTF-8 text to standard error, and a line break: in the
// console's own characters where standard error is a console, as UTF-8
// bytes anywhere else, so that no file name loses its letters.
void writeErrorLine(std::string_view utf8);

} // namespace platform
