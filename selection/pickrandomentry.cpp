// SPDX-License-Identifier: MIT
#include "pickrandomentry.h"

#include "displaytext.h"
#include "findnextentry.h"
#include "platform/programdirectory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::u16string PickRandomEntry(const std::filesystem::path& programDirectory,
                               platform::RandomSource& random) {
    platform::makeCurrentDirectory(programDirectory);
    platform::EntryFile file(kEntryFileName);
    refuseUnreadableEncoding(file);
    const EntrySpan span = pickEntrySpan(file, random);
    std::u16string text = displayText(file, span);
    file.close();
    return text;
}

std::int32_t startPosition(float draw, std::int32_t length) {
    // In double precision, where every product of a float and a 32-bit length
    // floors exactly.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(draw) * length) + 1);
}

EntrySpan pickEntrySpan(platform::EntryFile& file, platform::RandomSource& random) {
    const std::int32_t length = file.length();
    if (length == 0) {
        file.fail("it is empty. Add at least one entry to it");
    }
    EntrySpan span;
    const std::int32_t start = startPosition(random.next(), length);
    span.first = FindNextEntry(file, start);
    // When the chosen entry is the file's last byte, there is nothing after it
    // to scan: it runs to the end of the file like any other last entry.
    if (span.first == 1 && length > 1) {
        // The scan from the start ran to the end and recognised nothing, so
        // no separator begins at or after it: the first entry's end can only
        // be a separator that begins before it, whose last byte is at most
        // three bytes on. Nothing past that is read a second time.
        span.end = FindNextEntry(file, 2, fastestKernel(), std::int64_t{start} + 3);
    } else if (span.first != length) {
        span.end = FindNextEntry(file, span.first + 1);
    }
    // An entry with no separator after it runs to the end of the file as the
    // scans saw it: a file that has grown since would otherwise show its
    // last entry and what was added after it as one. One that has become
    // shorter is reported.
    if (span.end == 1) {
        const std::int64_t scanned = file.knownLength();
        span.end = std::min<std::int64_t>(file.length(), scanned) + 1;
    }
    if (span.end < span.first) {
        file.fail("it became shorter while it was being read. Try again once it is saved");
    }
    return span;
}
