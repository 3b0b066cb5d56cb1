// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: the system calls under the entry file. Tests put their own in
// to make what no real file can: a failed open, fstat or read, an
// interrupted call, a read that gives nothing, short reads, any length.

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::posix {

struct FileCalls {
    int (*open)(const char* path, int flags);
    int (*fstat)(int file, struct stat* info);
    ssize_t (*pread)(int file, void* into, std::size_t count, off_t offset);
    int (*close)(int file);
};

// The system's own calls.
FileCalls systemFileCalls();

// The calls the entry file makes: the system's, unless a test has put its own in.
FileCalls& fileCalls();

} // namespace platform::posix
