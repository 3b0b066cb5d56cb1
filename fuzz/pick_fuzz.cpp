// libFuzzer target: a file's bytes and a draw go through the real scan and
// pick, and through the literal transcription of the algorithm; any difference,
// crash or sanitizer report is a finding.
//
// Input: 4 bytes of draw (the top 24 bits make the float), then the file.
#include "platform/entryfile.h"
#include "platform/failure.h"
#include "platform/randomsource.h"
#include "selection/displaytext.h"
#include "selection/findnextentry.h"
#include "selection/pickrandomentry.h"
#include "support/fixeddraws.h"
#include "support/literalmodel.h"
#include "support/tempdir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

[[noreturn]] void finding(const char* what, const std::string& file, std::int64_t at) {
    std::fprintf(stderr, "FINDING: %s (file of %zu bytes, at %lld)\n", what, file.size(),
                 static_cast<long long>(at));
    std::abort();
}

std::optional<std::int32_t> realScan(platform::EntryFile& file, std::int32_t start) {
    try {
        return FindNextEntry(file, start);
    } catch (const platform::Failure&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testsupport::TempDir dir;
    if (size < 4) {
        return 0;
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    const float draw = platform::UnitFloatFromBits(bits);
    const std::string bytes(reinterpret_cast<const char*>(data) + 4, size - 4);
    const auto path = dir.write("tavrel.txt", bytes);

    // The scan, from every start and one past the end, on one open file as the
    // program scans it.
    const auto n = static_cast<std::int32_t>(bytes.size());
    platform::EntryFile scanned(path);
    for (std::int32_t start = 1; start <= n + 1; ++start) {
        if (realScan(scanned, start) != testsupport::LiteralFindNextEntry(bytes, start)) {
            finding("scan differs", bytes, start);
        }
    }

    // The pick with this draw. Files the program refuses outright have no
    // literal counterpart: empty ones (both fail) and UTF-16 ones.
    const bool utf16 = bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                                             bytes.compare(0, 2, "\xFE\xFF") == 0);
    std::optional<std::string> real;
    try {
        testsupport::FixedDraws draws({draw});
        platform::EntryFile file(path);
        real = PickEntryFrom(file, draws);
    } catch (const platform::Failure& failure) {
        if (std::strstr(failure.what(), path.c_str()) == nullptr) {
            finding("failure message does not name the file", bytes, 0);
        }
    }
    const auto literal = utf16 ? std::nullopt : testsupport::LiteralPick(bytes, draw);
    if (real != literal) {
        finding("pick differs", bytes, StartPosition(draw, n));
    }
    if (real) {
        // Decoding never loses a character: at least one code unit a line
        // break or byte, never more than one a byte.
        const std::u16string text = DisplayText(*real);
        if (text.size() > real->size() || (text.empty() && !real->empty())) {
            finding("display text out of bounds", bytes, 0);
        }
    }
    return 0;
}
