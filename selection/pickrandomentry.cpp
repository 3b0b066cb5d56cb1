#include "pickrandomentry.h"

#include "findnextentry.h"
#include "platform/programdirectory.h"

#include <cmath>
#include <cstdint>

std::string PickRandomEntry(const std::filesystem::path& programDirectory,
                            platform::RandomSource& random) {
    platform::MakeCurrentDirectory(programDirectory);
    platform::EntryFile file(kEntryFileName);
    std::string text = PickEntryFrom(file, random);
    file.close();
    return text;
}

std::int32_t StartPosition(float draw, std::int32_t length) {
    // In double precision, where every product of a float and a 32-bit length
    // floors exactly.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(draw) * length) + 1);
}

std::string PickEntryFrom(platform::EntryFile& file, platform::RandomSource& random) {
    const std::int32_t length = file.length();
    if (length == 0) {
        file.fail("it is empty. Add at least one entry to it");
    }
    if (length >= 2) {
        file.seek(1);
        const std::string head = file.read(2);
        if (head == "\xFF\xFE" || head == "\xFE\xFF") {
            file.fail("it is saved as UTF-16, which cannot be read. Save it as UTF-8 "
                      "or as 8-bit text");
        }
    }

    const std::int32_t first = FindNextEntry(file, StartPosition(random.next(), length));

    std::int64_t end = 1;
    // When the chosen entry is the file's last byte, there is nothing after it
    // to scan: it runs to the end of the file like any other last entry.
    if (first != length) {
        end = FindNextEntry(file, first + 1);
    }
    if (end == 1) {
        end = std::int64_t{file.length()} + 1;
    }
    if (end < first) {
        file.fail("it became shorter while it was being read. Try again once it is saved");
    }

    file.seek(first);
    return "\r\n" + file.read(static_cast<std::int32_t>(end - first));
}
