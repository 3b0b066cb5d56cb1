// SPDX-License-Identifier: MIT
#include "displaytext.h"

#include "findnextentry.h"
#include "platform/failure.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kUtf8ByteOrderMark{"\xEF\xBB\xBF"};
// The longest UTF-8 sequence, so that a cap never cuts one short.
constexpr std::size_t kLongestSequence = 4;

// Windows-1252 for bytes 0x80 to 0x9F. The five bytes it leaves undefined
// map to the C1 control of the same number, as Windows itself does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCodePoint(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// The length of the valid UTF-8 sequence of two to four bytes that begins at
// `at`, or 0 when none does. Strict: no overlong forms, no surrogates, nothing
// above U+10FFFF.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t extra = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + extra >= bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return extra + 1;
}

} // namespace

void refuseUnreadableEncoding(platform::EntryFile& file) {
    const std::int32_t length = file.length();
    if (length < 2) {
        return;
    }
    file.seek(1);
    const std::string head = file.read(std::min(length, 4));
    const std::string_view mark(head);
    const char* encoding = nullptr;
    // UTF-32's little-endian mark starts as UTF-16's does.
    if (mark.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        mark.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        encoding = "UTF-32";
    } else if (mark.starts_with("\xFF\xFE") || mark.starts_with("\xFE\xFF")) {
        encoding = "UTF-16";
    }
    if (encoding != nullptr) {
        file.fail(std::string("it is saved as ") + encoding +
                  ", which cannot be read. Save it as UTF-8 or as 8-bit text");
    }
}

Decoded decodeBytes(std::string_view bytes, std::size_t limit) {
    limit = std::min(limit, bytes.size());
    Decoded out;
    out.text.reserve(limit);
    std::size_t i = 0;
    while (i < limit) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' || byte == '\n') {
            out.text.push_back(u'\n');
            i += (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2u : 1u;
        } else if (byte < 0x80) {
            out.text.push_back(byte);
            ++i;
        } else if (char32_t code = 0; const std::size_t length = utf8SequenceAt(bytes, i, code)) {
            appendCodePoint(out.text, code);
            i += length;
        } else {
            out.text.push_back(byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
            ++i;
        }
    }
    out.used = i;
    return out;
}

std::u16string displayText(platform::EntryFile& file, const EntrySpan& span) {
    const auto size = static_cast<std::size_t>(span.size());
    // A few bytes past the cap: the character or line end that the cap falls
    // in is shown whole, and a closing separator past it is seen.
    const std::size_t reading =
        std::min(size, kMostBytesShown + std::max(kLongestSequence, kEntrySeparator.size()));
    file.seek(span.first);
    const std::string bytes = file.read(static_cast<std::int32_t>(reading));
    std::string_view entry = bytes;
    std::size_t skipped = 0;
    if (entry.starts_with(kUtf8ByteOrderMark)) {
        entry.remove_prefix(kUtf8ByteOrderMark.size());
        skipped = kUtf8ByteOrderMark.size();
    }
    // The entry's text is all but its closing separator: when that fits, the
    // entry is shown whole, separator and all, and needs no note; and the
    // note counts the text alone.
    std::size_t closing = 0;
    if (bytes.size() == size) {
        closing = entry.ends_with(kEntrySeparator) ? kEntrySeparator.size() : 0;
    } else {
        file.seek(span.end - static_cast<std::int64_t>(kEntrySeparator.size()));
        closing = file.read(static_cast<std::int32_t>(kEntrySeparator.size())) == kEntrySeparator
                      ? kEntrySeparator.size()
                      : 0;
    }
    const bool capped = size - closing > kMostBytesShown;
    Decoded decoded = decodeBytes(entry, capped ? kMostBytesShown - skipped : entry.size());

    std::u16string text = u"\n" + std::move(decoded.text);
    if (capped) {
        // The count is of the bytes shown, which pass the cap by the rest of
        // a character or a line end that it falls in.
        const std::string note =
            "\n\n[This entry is " +
            platform::groupedNumber(span.size() - static_cast<std::int64_t>(closing)) +
            " bytes long; only the first " +
            platform::groupedNumber(static_cast<std::int64_t>(decoded.used + skipped)) +
            " are shown.]";
        text.append(note.begin(), note.end());
    }
    return text;
}
