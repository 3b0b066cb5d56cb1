// SPDX-License-Identifier: MIT
// libFuzzer target: a file's bytes and a draw go through the real scan and
// pick and through the reference scan and pick; any difference, crash or
// sanitizer report is a finding.
//
// Input: 4 bytes of draw (the top 24 bits make the float), 1 byte for the
// size of the first read (1 to 16 bytes, so that small inputs cross many
// reads; its top bit also sends the file the whole way, see below), two
// 2-byte scan starts, then the file.
//
// The whole way: the file is written as tavrel.txt into a folder of its own
// and PickRandomEntry runs there as the program runs it, refusal of UTF-16 and UTF-32
// included; its text must be the reference pick's entry, decoded, capped and
// noted as the README says (no note where all of the entry but its closing
// separator fits). The fuzzing build's cap is small (64 bytes).
#include "platform/entryfile.h"
#include "platform/failure.h"
#include "platform/randomsource.h"
#include "selection/displaytext.h"
#include "selection/findnextentry.h"
#include "selection/pickrandomentry.h"
#include "support/fixeddraws.h"
#include "support/referencepick.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHeader = 4 + 1 + 2 + 2;

[[noreturn]] void finding(const char* what, const std::string& file, std::int64_t at) {
    std::fprintf(stderr, "FINDING: %s (file of %zu bytes, at %lld)\n", what, file.size(),
                 static_cast<long long>(at));
    std::abort();
}

// One file in memory for every input, rewritten each time, opened by the path
// the kernel gives it, as the program opens a file by name.
const std::string& memoryFile(const std::string& bytes) {
    static const int fd = ::memfd_create("tavrel.txt", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Written over, then cut to size: the file's pages are reused, not freed.
    if (fd < 0 ||
        ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
        ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        std::fprintf(stderr, "cannot write the in-memory file\n");
        std::abort();
    }
    return path;
}

std::optional<std::int32_t> realScan(platform::EntryFile& file, std::int32_t start) {
    try {
        return FindNextEntry(file, start);
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

std::uint16_t twoBytes(const std::uint8_t* data) {
    return static_cast<std::uint16_t>(data[0] | (data[1] << 8));
}

// What the text box shows for `file` with `draw`, from the reference pick:
// the entry after a line break, without a UTF-8 byte-order mark, decoded up
// to the cap (the mark counting against it), and past the cap a note of the
// length of the entry's text and of how many of its bytes are shown. Nothing (an empty
// optional) for a file the program refuses.
std::optional<std::u16string> referenceDisplay(const std::string& file, float draw) {
    // UTF-16 and UTF-32 are refused by their byte-order marks.
    if (file.size() >= 2 && (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF") ||
                             file.starts_with(std::string_view("\0\0\xFE\xFF", 4)))) {
        return std::nullopt;
    }
    const std::optional<std::string> picked = testsupport::referencePick(file, draw);
    if (!picked) {
        return std::nullopt;
    }
    const std::string_view entry = std::string_view(*picked).substr(2);
    const std::size_t mark = entry.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Its text is all but a closing separator; all of it shown needs no note.
    const std::size_t closing = entry.size() >= mark + 5 && entry.ends_with("\r\n \r\n") ? 5 : 0;
    const bool capped = entry.size() - closing > kMostBytesShown;
    const Decoded decoded =
        decodeBytes(entry.substr(mark), capped ? kMostBytesShown - mark : std::string_view::npos);
    std::u16string text = u"\n" + decoded.text;
    if (capped) {
        const std::string note =
            "\n\n[This entry is " +
            platform::groupedNumber(static_cast<std::int64_t>(entry.size() - closing)) +
            " bytes long; only the first " +
            platform::groupedNumber(static_cast<std::int64_t>(decoded.used + mark)) +
            " are shown.]";
        text.append(note.begin(), note.end());
    }
    return text;
}

// The whole way from the file to the text box, as the program goes it.
void wholeWay(const std::string& bytes, float draw) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("merivane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::ofstream(folder / kEntryFileName, std::ios::binary | std::ios::trunc) << bytes;
    std::optional<std::u16string> shown;
    try {
        testsupport::FixedDraws draws({draw});
        shown = PickRandomEntry(folder, draws);
    } catch (const platform::Failure& failure) {
        if (std::strstr(failure.what(), (folder / kEntryFileName).c_str()) == nullptr) {
            finding("failure message does not name the file", bytes, 0);
        }
    }
    if (shown != referenceDisplay(bytes, draw)) {
        finding("text shown differs", bytes,
                startPosition(draw, static_cast<std::int32_t>(bytes.size())));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) {
        return 0;
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    const float draw = platform::unitFloatFromBits(bits);
    const platform::ReadSizes sizes{std::size_t{1} + data[4] % 16, std::size_t{1024}};
    const std::string bytes(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
    if ((data[4] & 0x80) != 0) {
        wholeWay(bytes, draw);
        return 0;
    }
    const auto n = static_cast<std::int32_t>(bytes.size());
    const std::string& path = memoryFile(bytes);

    // One open file for everything, as the program has: two scans from starts
    // the input chooses (one past the end included), then the pick.
    std::optional<std::string> real;
    std::u16string shown;
    try {
        platform::EntryFile file(path, sizes);
        for (const std::uint16_t chosen : {twoBytes(data + 5), twoBytes(data + 7)}) {
            const auto start = static_cast<std::int32_t>(1 + chosen % (n + 1));
            if (realScan(file, start) != testsupport::referenceFindNextEntry(bytes, start)) {
                finding("scan differs", bytes, start);
            }
        }
        testsupport::FixedDraws draws({draw});
        const EntrySpan span = pickEntrySpan(file, draws);
        file.seek(span.first);
        real = "\r\n" + file.read(static_cast<std::int32_t>(span.size()));
        shown = displayText(file, span);
    } catch (const platform::Failure& failure) {
        if (std::strstr(failure.what(), path.c_str()) == nullptr) {
            finding("failure message does not name the file", bytes, 0);
        }
    }
    // Only an empty file has no text.
    if (real != testsupport::referencePick(bytes, draw)) {
        finding("pick differs", bytes, startPosition(draw, n));
    }
    // Decoding never loses a character: the leading line break, then at least
    // one code unit for a line break or a byte, never more than one a byte.
    // (Past the cap the note follows; the whole way checks that text.)
    if (real && real->size() - 2 <= kMostBytesShown &&
        (shown.empty() || shown.size() > real->size() - 1)) {
        finding("display text out of bounds", bytes, 0);
    }
    return 0;
}
