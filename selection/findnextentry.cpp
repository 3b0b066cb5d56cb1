#include "findnextentry.h"

#include <string_view>

namespace {

// The five separator bytes, packed as the low 40 bits of a number, so that
// the last five bytes read can be compared in one step.
constexpr std::uint64_t kSeparatorBits = 0x0D0A200D0AULL;
constexpr std::uint64_t kFiveBytes = 0xFFFFFFFFFFULL;
constexpr std::string_view kSeparator{kEntrySeparator, 5};

} // namespace

// Byte by byte, the scan reads one byte, stops with 1 when that was the file's
// last byte, and stops with the next position when the last five bytes read
// are the separator. This does the same a buffer at a time: a separator that
// straddles two buffers is caught by the rolling last five bytes, one that lies
// inside a buffer by a plain search, and the end of the file always wins over
// a separator that ends on its last byte.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start) {
    file.seek(start);
    const std::int64_t last = file.knownLength();
    std::uint64_t lastFive = 0;
    std::int64_t count = 0; // bytes read so far
    for (;;) {
        const std::string_view chunk = file.buffered();
        const std::int64_t at = file.position();

        // Separators that began in an earlier buffer end within its first four bytes.
        const std::size_t straddle = std::min<std::size_t>(chunk.size(), 4);
        for (std::size_t i = 0; i < straddle; ++i) {
            ++count;
            const std::int64_t here = at + static_cast<std::int64_t>(i);
            if (here == last) {
                file.skip(static_cast<std::int64_t>(i) + 1);
                return 1;
            }
            lastFive = ((lastFive << 8) | static_cast<unsigned char>(chunk[i])) & kFiveBytes;
            if (count >= 5 && lastFive == kSeparatorBits) {
                file.skip(static_cast<std::int64_t>(i) + 1);
                return static_cast<std::int32_t>(start + count);
            }
        }

        const std::size_t found = chunk.find(kSeparator);
        const std::int64_t chunkEnd = at + static_cast<std::int64_t>(chunk.size()) - 1;
        if (found != std::string_view::npos) {
            const std::int64_t ends = at + static_cast<std::int64_t>(found) + 4;
            if (ends < last) {
                file.skip(ends + 1 - at);
                return static_cast<std::int32_t>(ends + 1);
            }
        }
        if (chunkEnd >= last) {
            file.skip(last + 1 - at);
            return 1;
        }
        for (std::size_t i = chunk.size() > 5 ? chunk.size() - 5 : straddle; i < chunk.size();
             ++i) {
            lastFive = ((lastFive << 8) | static_cast<unsigned char>(chunk[i])) & kFiveBytes;
        }
        count += static_cast<std::int64_t>(chunk.size()) - static_cast<std::int64_t>(straddle);
        file.skip(static_cast<std::int64_t>(chunk.size()));
    }
}
