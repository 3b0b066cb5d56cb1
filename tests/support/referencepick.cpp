// SPDX-License-Identifier: MIT
#include "referencepick.h"

#include <cmath>

namespace testsupport {

namespace {

// The file as the scan sees it: a read position and the end-of-file test.
struct ModelFile {
    // A reference, not a copy: the string handed in must outlive the model.
    const std::string& bytes;
    std::int64_t position = 1;

    std::int64_t length() const { return static_cast<std::int64_t>(bytes.size()); }
    bool atEnd() const { return position > length(); }
    std::optional<std::string> read(std::int64_t count) {
        // All or nothing: from position 4 of 5 bytes a count of 2 is read, while a count of 3
        // gives no value and leaves the position where it was.
        if (position + count - 1 > length()) {
            return std::nullopt;
        }
        std::string out =
            bytes.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(count));
        position += count;
        return out;
    }
};

// The 1-based place of the first `needle` in `text`, or 0: every place tried
// in turn, a byte at a time.
std::size_t placeOf(const std::string& needle, const std::string& text) {
    for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
        std::size_t same = 0;
        while (same < needle.size() && text[at + same] == needle[same]) {
            ++same;
        }
        if (same == needle.size()) {
            return at + 1;
        }
    }
    return 0;
}

std::optional<std::int32_t> findIn(ModelFile& file, std::int32_t start) {
    std::int32_t result = 0;
    const std::string separator = std::string(1, char(13)) + char(10) + ' ' + char(13) + char(10);
    file.position = start;
    std::string accumulated;
    std::size_t place = 0;
    do {
        const auto c = file.read(1);
        if (!c) {
            return std::nullopt;
        }
        accumulated += *c;
        // Tested before the search, so a separator that ends with the file's last byte is not
        // found and the result is 1, the first entry.
        if (file.atEnd()) {
            result = 1;
            return result;
        }
        place = placeOf(separator, accumulated);
    } while (place == 0);
    // `place` counts from `start`, both begin at 1, and the separator has 5 bytes. In "First",
    // separator, "Second", a scan from 1 finds place 6 and gives 1 + 6 + 4 = 11, the "S".
    result = static_cast<std::int32_t>(start + static_cast<std::int32_t>(place) + 4);
    return result;
}

} // namespace

std::optional<std::int32_t> referenceFindNextEntry(const std::string& bytes, std::int32_t start) {
    ModelFile file{bytes};
    return findIn(file, start);
}

std::optional<std::string> referencePick(const std::string& bytes, float draw) {
    ModelFile file{bytes};
    const auto n = static_cast<std::int32_t>(file.length());
    if (n == 0) {
        return std::nullopt;
    }
    // Draws from 0 up to but not including 1 land on bytes 1 to n: 0.9 of 16 bytes gives
    // floor(14.4) + 1 = 15.
    const double r = std::floor(static_cast<double>(draw) * n) + 1;
    const auto s = findIn(file, static_cast<std::int32_t>(r));
    if (!s) {
        return std::nullopt;
    }
    std::int64_t e = 1;
    // A scan from n + 1 would fail on its first read, so it is left out; `e` keeps its 1, which
    // below means up to the end.
    if (*s != n) {
        const auto second = findIn(file, *s + 1);
        if (!second) {
            return std::nullopt;
        }
        e = *second;
    }
    if (e == 1) {
        e = file.length() + 1;
    }
    file.position = *s;
    const auto text = file.read(e - *s);
    if (!text) {
        return std::nullopt;
    }
    return std::string(1, char(13)) + char(10) + *text;
}

} // namespace testsupport
