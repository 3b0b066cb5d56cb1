// SPDX-License-Identifier: MIT
#pragma once

#include "platform/entryfile.h"

#include <cstdint>
#include <string_view>

// The entry separator: the line end of an entry's last line, a line holding
// one space, and that line's own end.
inline constexpr std::string_view kEntrySeparator{"\r\n \r\n"};

// Scans `file` from byte `start` for the next separator and gives the position
// of the first byte after it, or 1 when none is recognised before the end of the
// file. A separator that begins before `start`, or whose last byte is the last
// byte of the file, is not recognised. Reading from a start past the end fails.
// The read position is left right after the last byte the scan looked at.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start);
