// SPDX-License-Identifier: MIT
#include "findnextentry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

bool separatorAt(const char* data, std::size_t size, std::size_t at) {
    return at + kEntrySeparator.size() <= size &&
           std::memcmp(data + at, kEntrySeparator.data(), kEntrySeparator.size()) == 0;
}

#if defined(__SSE2__)
// Tries a separator at each set bit of `mask`, whose bit i stands for an LF
// followed by a space at place base + i (a separator's second and third bytes).
// For the SSE2 kernel below alone.
std::size_t tryPairs(const char* data, std::size_t size, std::size_t base, std::uint64_t mask) {
    for (; mask != 0; mask &= mask - 1) {
        const std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(mask)) - 1;
        if (separatorAt(data, size, at)) {
            return at;
        }
    }
    return kNotFound;
}
#endif

// The plain search from place `from` on: every LF tried as a separator's second byte.
std::size_t findFrom(const char* data, std::size_t size, std::size_t from) {
    for (std::size_t at = std::max<std::size_t>(from, 1); at < size; ++at) {
        if (data[at] == '\n' && separatorAt(data, size, at - 1)) {
            return at - 1;
        }
    }
    return kNotFound;
}

// A separator's LF followed by a space is rare in any text, so the search
// looks for that pair many bytes at a time, and compares the whole separator
// only where one stands. The search is most of the scan's own work beside
// the reads, and a search that stopped at every CR, as the library's does,
// would cost a call a line.
#if defined(__SSE2__)
std::size_t findSeparatorSse2(const char* data, std::size_t size) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    std::size_t block = 1;
    for (; block + 17 <= size; block += 16) {
        const auto* here = reinterpret_cast<const __m128i*>(data + block);
        const auto* next = reinterpret_cast<const __m128i*>(data + block + 1);
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(here), lf),
                                            _mm_cmpeq_epi8(_mm_loadu_si128(next), space))));
        if (mask != 0) {
            if (const std::size_t at = tryPairs(data, size, block, mask); at != kNotFound) {
                return at;
            }
        }
    }
    return findFrom(data, size, block - 1);
}
#endif

} // namespace

std::vector<SearchKernel> availableKernels() {
    std::vector<SearchKernel> kernels{SearchKernel::Plain};
#if defined(__SSE2__)
    kernels.push_back(SearchKernel::Sse2);
#endif
    return kernels;
}

SearchKernel fastestKernel() {
    static const SearchKernel fastest = availableKernels().back();
    return fastest;
}

const char* kernelName(SearchKernel kernel) {
    switch (kernel) {
    case SearchKernel::Sse2:
        return "SSE2";
    case SearchKernel::Plain:
        break;
    }
    return "plain";
}

std::size_t findSeparator(std::string_view bytes, SearchKernel kernel) {
    switch (kernel) {
#if defined(__SSE2__)
    case SearchKernel::Sse2:
        return findSeparatorSse2(bytes.data(), bytes.size());
#endif
    default:
        return findFrom(bytes.data(), bytes.size(), 0);
    }
}

std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start) {
    return FindNextEntry(file, start, fastestKernel());
}

// Byte by byte, the scan reads one byte, stops with 1 when that was the file's
// last byte, and stops with the next position when the last five bytes read
// are the separator. This does the same a read at a time: the last four bytes
// of the previous read are kept, so that a separator split between two reads
// is found where the two meet; one inside a read is found by a plain search.
// The end of the file always wins over a separator that ends on its last byte.
std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start, SearchKernel kernel) {
    return FindNextEntry(file, start, kernel, std::numeric_limits<std::int64_t>::max());
}

std::int32_t FindNextEntry(platform::EntryFile& file, std::int32_t start, SearchKernel kernel,
                           std::int64_t stopAfter) {
    constexpr std::size_t kCarried = kEntrySeparator.size() - 1;
    file.seek(start);
    const std::int64_t last = file.knownLength();
    // The last byte this scan looks at.
    const std::int64_t until = std::min(last, stopAfter);
    std::array<char, 2 * kCarried> seam{};
    std::size_t carried = 0; // bytes of the previous reads at the front of `seam`
    for (;;) {
        const std::int64_t at = file.position();
        std::string_view chunk = file.readSome();
        // Bytes past the length taken at the start, or past where the scan
        // stops, are not part of it.
        chunk =
            chunk.substr(0, static_cast<std::size_t>(std::max<std::int64_t>(until - at + 1, 0)));

        const std::size_t head = std::min(chunk.size(), kCarried);
        std::memcpy(seam.data() + carried, chunk.data(), head);
        const std::string_view joined(seam.data(), carried + head);
        std::int64_t ends = 0; // position of the found separator's last byte
        if (const auto found = joined.find(kEntrySeparator); found != std::string_view::npos) {
            ends = at - static_cast<std::int64_t>(carried) + static_cast<std::int64_t>(found) + 4;
        } else if (const auto inside = findSeparator(chunk, kernel);
                   inside != std::string_view::npos) {
            ends = at + static_cast<std::int64_t>(inside) + 4;
        }
        if (ends != 0 && ends < last) {
            file.seek(ends + 1);
            return static_cast<std::int32_t>(ends + 1);
        }
        if (at + static_cast<std::int64_t>(chunk.size()) > until) {
            file.seek(until + 1);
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
