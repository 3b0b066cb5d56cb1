#include "selection/displaytext.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTextTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DisplayTextTable, Decodes) {
    EXPECT_EQ(DisplayText(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayTextTable,
    ::testing::Values(
        DecodeCase{"Ascii", "\r\nA stitch in time", u"\nA stitch in time"},
        DecodeCase{"CrLfIsOneBreak", "\r\na\r\nb \r\n", u"\na\nb \n"},
        DecodeCase{"LoneCrAndLfBreakToo", "a\rb\nc", u"a\nb\nc"},
        DecodeCase{"Utf8Accents", "\r\ncaf\xC3\xA9 na\xC3\xAFve", u"\ncaf\u00E9 na\u00EFve"},
        DecodeCase{"Utf8Cjk", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        DecodeCase{"Utf8OutsideBmp", "\xF0\x9F\x93\x9C", u"\U0001F4DC"},
        DecodeCase{"Windows1252Euro", "\x80 5", u"\u20AC 5"},
        DecodeCase{"Windows1252Quotes", "\x93hi\x94", u"\u201Chi\u201D"},
        DecodeCase{"Windows1252Accent", "caf\xE9", u"caf\u00E9"},
        DecodeCase{"Windows1252Undefined", "\x81\x8D\x8F\x90\x9D",
                   u"\u0081\u008D\u008F\u0090\u009D"},
        DecodeCase{"Windows1252LastOfRange", "\x9F", u"\u0178"},
        DecodeCase{"ByteOrderMarkDropped", "\r\n\xEF\xBB\xBFHi", u"\nHi"},
        DecodeCase{"ByteOrderMarkMidTextKept", "a\xEF\xBB\xBF", u"a\uFEFF"},
        DecodeCase{"NulKeepsTheRest", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        DecodeCase{"InvalidUtf8FallsBack", "\xC3\x28", u"\u00C3("},
        DecodeCase{"TruncatedUtf8FallsBack", "ok\xE6\x97", u"ok\u00E6\u2014"},
        DecodeCase{"OverlongFallsBack", "\xC0\xAF", u"\u00C0\u00AF"},
        DecodeCase{"SurrogateFallsBack", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{"AboveUnicodeFallsBack", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        DecodeCase{"Empty", "", u""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
