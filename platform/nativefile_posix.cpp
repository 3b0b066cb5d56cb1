// SPDX-License-Identifier: MIT
#include "nativefile.h"
#include "posixerror.h"
#include "posixfilecalls.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

FileCalls systemFileCalls() {
    return {
        [](const char* path, int flags) { return ::open(path, flags); },
        ::fstat,
        ::pread,
        ::close,
    };
}

// Made on first use and handed out by reference, so a pointer replaced here takes effect from the
// next call through it.
FileCalls& fileCalls() {
    static FileCalls calls = systemFileCalls();
    return calls;
}

} // namespace platform::posix

namespace platform::native {

namespace {

using posix::systemReason;

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not an ordinary file";
}

// Interrupted calls are made again: a signal is no fault of the file. A call
// interrupted every time gives up after a while, with the system's reason.
constexpr int kMostTries = 100;

template <typename Call> auto retried(Call call) {
    auto result = call();
    for (int tries = 1; result < 0 && errno == EINTR && tries < kMostTries; ++tries) {
        result = call();
    }
    return result;
}

} // namespace

Handle openForReading(const std::filesystem::path& name, std::int64_t& length,
                      std::string& problem) {
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // start; the flag has no effect on the regular files that are accepted.
    const posix::FileCalls& calls = posix::fileCalls();
    const int fd = retried(
        [&] { return calls.open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            problem = "it does not exist. Put a text file named \u201c" + name.filename().string() +
                      "\u201d, holding the entries to show, beside the program";
        } else if (error == EACCES) {
            problem = "permission denied. Make the file readable for your user";
        } else if (error == ELOOP) {
            problem = "it is a link that leads round in a loop back to itself. Put a text file "
                      "of that name in its place";
        } else if (std::error_code ignored; std::filesystem::is_socket(name, ignored)) {
            // A socket refuses to open as a file, with words about devices.
            problem = std::string("it is ") + kindOf(S_IFSOCK) +
                      ", not a text file. Put an ordinary text file of that name there";
        } else {
            problem = "it could not be opened: " + systemReason(error);
        }
        return kNoHandle;
    }
    struct stat info = {};
    if (retried([&] { return calls.fstat(fd, &info); }) != 0) {
        problem = "it could not be examined: " + systemReason(errno);
        calls.close(fd);
        return kNoHandle;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = std::string("it is ") + kindOf(info.st_mode) +
                  ", not a text file. Put an ordinary text file of that name there";
        calls.close(fd);
        return kNoHandle;
    }
    length = info.st_size;
    return fd;
}

std::int64_t lengthOf(Handle file, std::string& problem) {
    struct stat info = {};
    if (retried([&] { return posix::fileCalls().fstat(static_cast<int>(file), &info); }) != 0) {
        problem = "its length could not be read: " + systemReason(errno);
        return -1;
    }
    return info.st_size;
}

// pread leaves the descriptor's own position alone, so each call stands by itself. A short read is
// returned as it is, and the caller has to ask again for the rest.
std::int64_t readAt(Handle file, char* into, std::size_t count, std::int64_t offset,
                    std::string& problem) {
    const ssize_t got = retried([&] {
        return posix::fileCalls().pread(static_cast<int>(file), into, count,
                                        static_cast<off_t>(offset));
    });
    if (got < 0) {
        problem = "it could not be read: " + systemReason(errno);
        return -1;
    }
    return got;
}

void close(Handle file) {
    posix::fileCalls().close(static_cast<int>(file));
}

std::size_t pageSize() {
    static const std::size_t size = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        // Where the system will not tell, reads are only as aligned as any
        // allocation: slower copies, the same bytes.
        return page > 0 ? static_cast<std::size_t>(page) : alignof(std::max_align_t);
    }();
    return size;
}

} // namespace platform::native
