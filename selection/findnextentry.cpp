// SPDX-License-Identifier: MIT
#include "findnextentry.h"

#include <algorithm>
#include <array>
#include <cstring>

// Byte by byte, the scan reads one byte, stops with 1 when that was the file's
// last byte, and stops with the next position when the last five bytes read
// are the separator. This does the same a read at a time: the last four bytes
// of the previous read are kept, so that a separator split between two reads
// is found where the two meet; one inside a read is found by a plain search.
// The end of the file always wins over a separator that ends on its last byte.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start) {
    constexpr std::size_t kCarried = kEntrySeparator.size() - 1;
    file.seek(start);
    const std::int64_t last = file.knownLength();
    std::array<char, 2 * kCarried> seam{};
    std::size_t carried = 0; // bytes of the previous reads at the front of `seam`
    for (;;) {
        const std::int64_t at = file.position();
        std::string_view chunk = file.readSome();
        // Bytes past the length taken at the start are not part of this scan.
        chunk = chunk.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(last - at + 1, 0)));

        const std::size_t head = std::min(chunk.size(), kCarried);
        std::memcpy(seam.data() + carried, chunk.data(), head);
        const std::string_view joined(seam.data(), carried + head);
        std::int64_t ends = 0; // position of the found separator's last byte
        if (const auto found = joined.find(kEntrySeparator); found != std::string_view::npos) {
            ends = at - static_cast<std::int64_t>(carried) + static_cast<std::int64_t>(found) + 4;
        } else if (const auto inside = chunk.find(kEntrySeparator);
                   inside != std::string_view::npos) {
            ends = at + static_cast<std::int64_t>(inside) + 4;
        }
        if (ends != 0 && ends < last) {
            file.seek(ends + 1);
            return static_cast<std::int32_t>(ends + 1);
        }
        if (at + static_cast<std::int64_t>(chunk.size()) > last) {
            file.seek(last + 1);
            return 1;
        }

        // Keep the last four bytes read, from the seam or from the chunk.
        if (chunk.size() >= kCarried) {
            std::memcpy(seam.data(), chunk.data() + chunk.size() - kCarried, kCarried);
            carried = kCarried;
        } else {
            const std::size_t total = carried + head;
            const std::size_t keep = std::min(total, kCarried);
            std::memmove(seam.data(), seam.data() + total - keep, keep);
            carried = keep;
        }
    }
}
