// SPDX-License-Identifier: MIT
#include "nativefile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::native {

namespace {

std::string systemReason(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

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

} // namespace

Handle openForReading(const std::filesystem::path& name, std::int64_t& length,
                      std::string& problem) {
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // start; the flag has no effect on the regular files that are accepted.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            problem = "it does not exist. Put a text file named \u201c" + name.filename().string() +
                      "\u201d, holding the entries to show, beside the program";
        } else if (error == EACCES) {
            problem = "permission denied. Make the file readable for your user";
        } else {
            problem = "it could not be opened: " + systemReason(error);
        }
        return kNoHandle;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        problem = "it could not be examined: " + systemReason(errno);
        ::close(fd);
        return kNoHandle;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = std::string("it is ") + kindOf(info.st_mode) +
                  ", not a text file. Put an ordinary text file of that name there";
        ::close(fd);
        return kNoHandle;
    }
    length = info.st_size;
    return fd;
}

std::int64_t lengthOf(Handle file, std::string& problem) {
    struct stat info {};
    if (::fstat(static_cast<int>(file), &info) != 0) {
        problem = "its length could not be read: " + systemReason(errno);
        return -1;
    }
    return info.st_size;
}

std::int64_t readAt(Handle file, char* into, std::size_t count, std::int64_t offset,
                    std::string& problem) {
    ssize_t got = 0;
    do {
        got = ::pread(static_cast<int>(file), into, count, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        problem = "it could not be read: " + systemReason(errno);
        return -1;
    }
    return got;
}

void close(Handle file) {
    ::close(static_cast<int>(file));
}

} // namespace platform::native
