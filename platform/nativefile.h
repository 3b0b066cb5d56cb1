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

// The system's memory page, in bytes.
std::size_t pageSize();

} // namespace platform::native
