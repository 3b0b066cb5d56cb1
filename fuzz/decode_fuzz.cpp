// SPDX-License-Identifier: MIT
// libFuzzer target: the display decoding against a decoder built on the C
// library's iconv, character by character: a valid UTF-8 sequence is one
// character, any other byte is one Windows-1252 character. Any difference is
// a finding.
//
// Input: 2 bytes of limit (where decoding stops), then the bytes.
#include "selection/displaytext.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <string_view>

namespace {

// One character from `bytes` with `from`'s encoding, as a code point, or
// nothing when `bytes` does not begin with one. `used` is how many bytes it took.
bool oneCharacter(iconv_t from, std::string_view bytes, char32_t& code, std::size_t& used) {
    ::iconv(from, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::array<char32_t, 1> out{};
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = sizeof out;
    ::iconv(from, &in, &inLeft, &outPtr, &outLeft);
    if (outLeft != 0) {
        return false;
    }
    code = out[0];
    used = bytes.size() - inLeft;
    return true;
}

void appendUtf16(std::u16string& text, char32_t code) {
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
}

Decoded reference(std::string_view bytes, std::size_t limit) {
    static const iconv_t utf8 = ::iconv_open("UTF-32LE", "UTF-8");
    static const iconv_t cp1252 = ::iconv_open("UTF-32LE", "CP1252");
    Decoded out;
    std::size_t i = 0;
    while (i < limit && i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        std::size_t used = 0;
        if (byte == '\r' || byte == '\n') {
            out.text.push_back(u'\n');
            i += (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2u : 1u;
        } else if (oneCharacter(utf8, bytes.substr(i, 4), code, used)) {
            appendUtf16(out.text, code);
            i += used;
        } else if (oneCharacter(cp1252, bytes.substr(i, 1), code, used)) {
            appendUtf16(out.text, code);
            ++i;
        } else {
            // The bytes Windows-1252 leaves undefined: the C1 control of that number.
            out.text.push_back(byte);
            ++i;
        }
    }
    out.used = i;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t limit = static_cast<std::size_t>(data[0] | (data[1] << 8));
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const Decoded real = decodeBytes(bytes, limit);
    const Decoded expected = reference(bytes, limit);
    if (real.text != expected.text || real.used != expected.used) {
        std::fprintf(stderr, "FINDING: decoding differs (%zu bytes, limit %zu)\n", bytes.size(),
                     limit);
        std::abort();
    }
    return 0;
}
