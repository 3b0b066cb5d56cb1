// SPDX-License-Identifier: MIT
#include "entryfile.h"

#include "failure.h"
#include "nativefile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

namespace {

constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

// The full path for messages. absolute() can fail (no current directory, or
// one that has gone); the name as given then stands in.
std::filesystem::path fullPathOf(const std::filesystem::path& name) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal();
}

std::string quoted(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return "\u201c" + std::string(text.begin(), text.end()) + "\u201d";
}

// Where a link at `full` points, resolved all the way, or, for a link whose
// target is missing, the target it names; empty for anything but a link.
std::filesystem::path linkTargetOf(const std::filesystem::path& full, bool& dangling) {
    std::error_code error;
    dangling = false;
    if (!std::filesystem::is_symlink(full, error)) {
        return {};
    }
    std::filesystem::path target = std::filesystem::canonical(full, error);
    if (!error) {
        return target;
    }
    // A loop of links leads nowhere either, but to no file to put anywhere:
    // the open says what it is.
    if (error == std::errc::too_many_symbolic_link_levels) {
        return {};
    }
    dangling = true;
    target = std::filesystem::read_symlink(full, error);
    if (error) {
        return {};
    }
    return (full.parent_path() / target).lexically_normal();
}

} // namespace

EntryFile::EntryFile(const std::filesystem::path& name, ReadSizes sizes)
    : m_path(fullPathOf(name)), m_sizes(sizes), m_buffer(nullptr, {native::pageSize()}) {
    // A message names the file that is read and says how it was reached, so
    // that the user edits that file rather than the link in its place.
    bool dangling = false;
    const std::filesystem::path target = linkTargetOf(m_path, dangling);
    m_named =
        target.empty() ? quoted(m_path) : quoted(target) + " (linked from " + quoted(m_path) + ")";
    if (m_sizes.first == 0) {
        m_sizes.first = 1;
    }
    m_sizes.most = std::max(m_sizes.most, m_sizes.first);
    std::string problem;
    std::int64_t size = 0;
    m_handle = native::openForReading(name, size, problem);
    if (m_handle == native::kNoHandle) {
        // Judged by the open, not by the name alone: some links that no path
        // resolves (a process's open files under /proc) still open.
        if (dangling && !target.empty()) {
            fail("it does not exist. Put a text file holding the entries to show there, "
                 "where the link points");
        }
        fail(problem);
    }
    if (size > kMaxLength) {
        close();
    }
    takeLength(size);
}

void EntryFile::AlignedDelete::operator()(char* bytes) const {
    // clang-format 14 and 19 space "operator delete" differently:
    // clang-format off
    ::operator delete(bytes, std::align_val_t{alignment});
    // clang-format on
}

EntryFile::~EntryFile() {
    close();
}

void EntryFile::close() {
    if (m_handle != native::kNoHandle) {
        native::close(m_handle);
        m_handle = native::kNoHandle;
    }
}

void EntryFile::fail(const std::string& what) const {
    throw Failure("Cannot use the entry file " + m_named + ": " + what + ".");
}

std::int32_t EntryFile::length() {
    if (m_handle == native::kNoHandle) {
        fail("its length was asked for after it was closed");
    }
    std::string problem;
    const std::int64_t size = native::lengthOf(m_handle, problem);
    if (size < 0) {
        fail(problem);
    }
    return takeLength(size);
}

std::int32_t EntryFile::takeLength(std::int64_t size) {
    if (size > kMaxLength) {
        fail("it is too large (" + groupedNumber(size) + " bytes; at most " +
             groupedNumber(kMaxLength) + " can be read). Split it into a smaller file");
    }
    m_length = size;
    return static_cast<std::int32_t>(m_length);
}

void EntryFile::seek(std::int64_t position) {
    if (position < 1) {
        fail("a read was asked for at byte " + groupedNumber(position) + ", before its start");
    }
    m_next = position;
}

void EntryFile::fill() {
    if (m_next > m_length) {
        fail("a read went past its end (byte " + groupedNumber(m_next) + " of " +
             groupedNumber(m_length) + ")");
    }
    const bool runsOn = m_next == m_bufferStart + static_cast<std::int64_t>(m_bufferSize);
    m_fillSize = runsOn ? std::clamp(m_fillSize * 2, m_sizes.first, m_sizes.most) : m_sizes.first;
    const std::int64_t offset = m_next - 1;
    const std::size_t page = m_buffer.get_deleter().alignment;
    const std::size_t lead = static_cast<std::size_t>(offset) % page;
    if (m_capacity < lead + m_fillSize) {
        m_buffer.reset();
        m_capacity = page + m_fillSize;
        // clang-format 14 and 19 space "operator new" differently:
        // clang-format off
        m_buffer.reset(static_cast<char*>(::operator new(m_capacity, std::align_val_t{page})));
        // clang-format on
    }
    std::string problem;
    const std::int64_t got =
        native::readAt(m_handle, m_buffer.get() + lead, m_fillSize, offset, problem);
    if (got < 0) {
        fail(problem);
    }
    if (got == 0) {
        fail("it became shorter while it was being read (nothing at byte " + groupedNumber(m_next) +
             "). Try again once it is saved");
    }
    m_data = m_buffer.get() + lead;
    m_bufferStart = m_next;
    m_bufferSize = static_cast<std::size_t>(got);
}

std::string_view EntryFile::available() {
    if (m_next < m_bufferStart ||
        m_next >= m_bufferStart + static_cast<std::int64_t>(m_bufferSize)) {
        fill();
    }
    const auto offset = static_cast<std::size_t>(m_next - m_bufferStart);
    return {m_data + offset, m_bufferSize - offset};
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
