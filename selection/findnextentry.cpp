#include "findnextentry.h"

namespace {

// The five separator bytes, packed as the low 40 bits of a number, so that
// the last five bytes read can be compared in one step.
constexpr std::uint64_t kSeparatorBits = 0x0D0A200D0AULL;
constexpr std::uint64_t kFiveBytes = 0xFFFFFFFFFFULL;

} // namespace

std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start) {
    file.seek(start);
    std::uint64_t lastFive = 0;
    std::int64_t count = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(file.readChar());
        ++count;
        // The end-of-file test comes first: a separator that ends the file
        // is never recognised.
        if (file.atEnd()) {
            return 1;
        }
        lastFive = ((lastFive << 8) | byte) & kFiveBytes;
        if (count >= 5 && lastFive == kSeparatorBits) {
            // The byte just read was not the last one, so this stays within
            // the file's 32-bit length.
            return static_cast<std::int32_t>(start + count);
        }
    }
}
