// SPDX-License-Identifier: MIT
#pragma once

#include "platform/entryfile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The entry separator: the line end of an entry's last line, a line holding
// one space, and that line's own end.
inline constexpr std::string_view kEntrySeparator{"\r\n \r\n"};

// Scans `file` from byte `start` for the next separator and gives the position
// of the first byte after it, or 1 when none is recognised before the end of the
// file. A separator that begins before `start`, or whose last byte is the last
// byte of the file, is not recognised. Reading from a start past the end fails.
// The read position is left right after the last byte the scan looked at.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start);

// The search for a separator inside one buffer, in each way this processor
// can run it: byte by byte, or with SSE2, 16 bytes a step (every x86-64 has it).
// FindNextEntry takes the fastest; tests and benchmarks run each.
enum class SearchKernel { Plain, Sse2 };
std::vector<SearchKernel> availableKernels(); // plain first, the fastest last
SearchKernel fastestKernel();
const char* kernelName(SearchKernel kernel);

// The place of the first separator that lies wholly inside `bytes`, or npos.
// A kernel this processor lacks runs the plain search.
std::size_t findSeparator(std::string_view bytes, SearchKernel kernel);

// FindNextEntry with the given search.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start, SearchKernel kernel);

// FindNextEntry that looks at no byte after `stopAfter`: a separator must end
// there or before to be recognised, and the scan gives 1 once it has passed
// that byte, as it does at the end of the file.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start, SearchKernel kernel,
                           std::int64_t stopAfter);
