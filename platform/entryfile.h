#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's one open file: the entry file, read byte by byte as 8-bit
// characters with 1-based positions. Owns its descriptor; closed on every path.
class EntryFile {
public:
    // Opens `name` (relative names resolve in the current directory). Only a
    // regular file whose length fits a signed 32-bit position is accepted.
    explicit EntryFile(const std::filesystem::path& name);
    ~EntryFile();

    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;

    // Length in bytes, asked of the system afresh at each call.
    std::int32_t length();

    // The next read starts at byte `position` (1-based, at least 1).
    void seek(std::int32_t position);

    // The next `count` bytes; fails when fewer are left (a read past the end).
    std::string read(std::int32_t count);

    // The bytes from the read position on that are already buffered (at least
    // one: it reads when none are), without moving the position; fails like
    // read() when no byte is left.
    std::string_view buffered();

    // Moves the read position on by `count` bytes.
    void skip(std::int64_t count) { m_next += count; }

    // Position of the next byte to read, and the length as last asked: the
    // file is at its end when the position has passed that length.
    std::int64_t position() const { return m_next; }
    std::int64_t knownLength() const { return m_length; }

    void close();

    // Full path of the file, for messages.
    const std::filesystem::path& path() const { return m_path; }

    // The messages below all name the file and say what to do.
    [[noreturn]] void fail(const std::string& what) const;

private:
    void fill();

    std::filesystem::path m_path;
    int m_fd = -1;
    std::int64_t m_length = 0; // as last asked of the system
    std::int64_t m_next = 1;   // position of the next byte to read
    std::vector<char> m_buffer;
    std::int64_t m_bufferStart = 1; // file position of m_buffer[0]
    std::size_t m_bufferSize = 0;
    std::size_t m_fillSize = 0; // grows while reads run on, back to small after a seek
};

} // namespace platform
