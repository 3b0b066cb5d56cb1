// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// How much one read of the system asks for: the first read after a seek asks
// for `first` bytes, and each read that runs straight on asks for twice the
// last, up to `most`. A pick reads a few hundred bytes at two places, so the
// first read is small; a long scan soon reads in large blocks.
struct ReadSizes {
    std::size_t first = std::size_t{4} * 1024;
    std::size_t most = std::size_t{256} * 1024;
};

// The program's one open file: the entry file, read as 8-bit characters with
// 1-based positions. Owns its descriptor; closed on every path.
class EntryFile {
public:
    // Opens `name` (relative names resolve in the current directory). Only a
    // regular file whose length fits a signed 32-bit position is accepted.
    explicit EntryFile(const std::filesystem::path& name, ReadSizes sizes = {});
    ~EntryFile();

    EntryFile(const EntryFile&) = delete;
    EntryFile& operator=(const EntryFile&) = delete;

    // Length in bytes, asked of the system afresh at each call.
    std::int32_t length();
    // The length as last asked: the file is at its end once the read position
    // has passed it.
    std::int64_t knownLength() const { return m_length; }

    // The next read starts at byte `position` (1-based, at least 1).
    void seek(std::int64_t position);
    // Position of the next byte to read.
    std::int64_t position() const { return m_next; }

    // The next `count` bytes; fails when fewer are left (a read past the end).
    std::string read(std::int32_t count);

    // The next bytes, as many as one read of the system gives (at least one),
    // moving the read position past them; fails like read() when none is left.
    // The view lasts until the next call.
    std::string_view readSome();

    void close();

    // The messages below all name the file and say what to do.
    [[noreturn]] void fail(const std::string& what) const;

private:
    // The bytes from the read position on, filling the buffer when it holds none.
    std::string_view available();
    // Keeps `size` as the known length, failing when no 32-bit position reaches its end.
    std::int32_t takeLength(std::int64_t size);
    void fill();

    std::filesystem::path m_path;
    std::string m_named; // the file as messages name it: quoted, a link's target first
    ReadSizes m_sizes;
    std::intptr_t m_handle = -1; // the system's, or -1 once closed
    std::int64_t m_length = 0;   // as last asked of the system
    std::int64_t m_next = 1;     // position of the next byte to read
    // Aligned to the system's page, and each read lands at the same place in
    // a page as the file offset it reads from: the system copies page by
    // page, and a copy whose target runs a few bytes ahead of its source
    // within a page is several times slower than one that keeps in step.
    struct AlignedDelete {
        std::size_t alignment;
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char[], AlignedDelete> m_buffer;
    std::size_t m_capacity = 0;
    const char* m_data = nullptr;   // the bytes at hand, within m_buffer
    std::int64_t m_bufferStart = 1; // file position of m_data[0]
    std::size_t m_bufferSize = 0;
    std::size_t m_fillSize = 0; // grows while reads run on, back to small after a seek
};

} // namespace platform
