// SPDX-License-Identifier: MIT
#pragma once

// The system's side of the entry file, one implementation per system
// (nativefile_posix.cpp, nativefile_windows.cpp). Problems come back as
// words for the user, to follow "Cannot use the entry file ...: ".

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::native {

using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// Opens `name` (relative names resolve in the current directory) for reading,
// and gives its length in `length`. Only an ordinary file is accepted;
// anything else, or a failure, gives kNoHandle and the problem in `problem`.
Handle openForReading(const std::filesystem::path& name, std::int64_t& length,
                      std::string& problem);

// The file's length in bytes, or -1 with the problem.
std::int64_t lengthOf(Handle file, std::string& problem);

// Reads up to `count` bytes from byte `offset` (0-based) on: how many it read
// (0 at the end of the file), or -1 with the problem.
std::int64_t readAt(Handle file, char* into, std::size_t count, std::int64_t offset,
                    std::string& problem);

void close(Handle file);

// A read-only view of the file's bytes from `offset` (0-based, a multiple of
// the system's page) for `count` bytes, all within the file's length; or
// nullptr where the system views none, and the file is read instead. One view
// at a time. Bytes that the file loses while they are viewed read as zeros,
// and viewLostBytes() then says so.
const char* viewAt(Handle file, std::int64_t offset, std::size_t count);
void releaseView(const char* view, std::size_t count);
// Whether the view lost bytes since this was last asked.
bool viewLostBytes();
// Page faults the calling thread has taken so far; 0 where views are never made.
std::int64_t pageFaults();

} // namespace platform::native
