// SPDX-License-Identifier: MIT
#include "entryfile.h"

#include "failure.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::align_val_t kBufferAlignment{4096};
constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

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

// The full path for messages. absolute() can fail (no current directory, or
// one that has gone); the name as given then stands in.
std::filesystem::path fullPathOf(const std::filesystem::path& name) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal();
}

} // namespace

EntryFile::EntryFile(const std::filesystem::path& name, ReadSizes sizes)
    : m_path(fullPathOf(name)), m_sizes(sizes) {
    if (m_sizes.first == 0) {
        m_sizes.first = 1;
    }
    m_sizes.most = std::max(m_sizes.most, m_sizes.first);
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // start; the flag has no effect on the regular files that are accepted.
    m_fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            fail("it does not exist. Put a text file named \u201c" + name.filename().string() +
                 "\u201d, holding the entries to show, beside the program");
        }
        if (error == EACCES) {
            fail("permission denied. Make the file readable for your user");
        }
        fail("it could not be opened: " + systemReason(error));
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        const int error = errno;
        close();
        fail("it could not be examined: " + systemReason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        close();
        fail(std::string("it is ") + kindOf(info.st_mode) +
             ", not a text file. Put an ordinary text file of that name there");
    }
    if (info.st_size > kMaxLength) {
        close();
    }
    takeLength(info.st_size);
}

void EntryFile::AlignedDelete::operator()(char* bytes) const {
    ::operator delete(bytes, kBufferAlignment);
}

EntryFile::~EntryFile() {
    close();
}

void EntryFile::close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void EntryFile::fail(const std::string& what) const {
    const std::u8string path = m_path.u8string();
    throw Failure("Cannot use the entry file \u201c" + std::string(path.begin(), path.end()) +
                  "\u201d: " + what + ".");
}

std::int32_t EntryFile::length() {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        fail("its length could not be read: " + systemReason(m_fd < 0 ? EBADF : errno));
    }
    return takeLength(info.st_size);
}

std::int32_t EntryFile::takeLength(std::int64_t size) {
    if (size > kMaxLength) {
        fail("it is too large (" + std::to_string(size) +
             " bytes; at most 2147483647 can be read). Split it into a smaller file");
    }
    m_length = size;
    return static_cast<std::int32_t>(m_length);
}

void EntryFile::seek(std::int64_t position) {
    if (position < 1) {
        fail("a read was asked for at byte " + std::to_string(position) + ", before its start");
    }
    m_next = position;
}

void EntryFile::fill() {
    if (m_next > m_length) {
        fail("a read went past its end (byte " + std::to_string(m_next) + " of " +
             std::to_string(m_length) + ")");
    }
    const bool runsOn = m_next == m_bufferStart + static_cast<std::int64_t>(m_bufferSize);
    m_fillSize = runsOn ? std::clamp(m_fillSize * 2, m_sizes.first, m_sizes.most) : m_sizes.first;
    if (m_capacity < m_fillSize) {
        m_capacity = m_fillSize;
        m_buffer.reset(static_cast<char*>(::operator new(m_capacity, kBufferAlignment)));
    }
    ssize_t got = 0;
    do {
        got = ::pread(m_fd, m_buffer.get(), m_fillSize, static_cast<off_t>(m_next - 1));
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail("it could not be read: " + systemReason(errno));
    }
    if (got == 0) {
        fail("it became shorter while it was being read (nothing at byte " +
             std::to_string(m_next) + "). Try again once it is saved");
    }
    m_bufferStart = m_next;
    m_bufferSize = static_cast<std::size_t>(got);
}

std::string_view EntryFile::available() {
    if (m_next < m_bufferStart ||
        m_next >= m_bufferStart + static_cast<std::int64_t>(m_bufferSize)) {
        fill();
    }
    const auto offset = static_cast<std::size_t>(m_next - m_bufferStart);
    return {m_buffer.get() + offset, m_bufferSize - offset};
}

std::string EntryFile::read(std::int32_t count) {
    std::string bytes;
    if (count <= 0) {
        return bytes;
    }
    bytes.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::string_view buffered = available();
        const std::size_t take = std::min(bytes.size() - done, buffered.size());
        std::memcpy(bytes.data() + done, buffered.data(), take);
        done += take;
        m_next += static_cast<std::int64_t>(take);
    }
    return bytes;
}

std::string_view EntryFile::readSome() {
    const std::string_view bytes = available();
    m_next += static_cast<std::int64_t>(bytes.size());
    return bytes;
}

} // namespace platform
