// SPDX-License-Identifier: MIT
#include "selection/displaytext.h"
#include "support/cases.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct DecodeCase : testsupport::NamedCase {
    std::string bytes;
    std::u16string expected;
};

class DecodeTable : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, Decodes) {
    const Decoded decoded = decodeBytes(GetParam().bytes);
    EXPECT_EQ(decoded.text, GetParam().expected);
    EXPECT_EQ(decoded.used, GetParam().bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTable,
    ::testing::Values(
        DecodeCase{{"Ascii"}, "\r\nA stitch in time", u"\nA stitch in time"},
        DecodeCase{{"CrLfIsOneBreak"}, "\r\na\r\nb \r\n", u"\na\nb \n"},
        DecodeCase{{"LoneCrAndLfBreakToo"}, "a\rb\nc\n\r", u"a\nb\nc\n\n"},
        DecodeCase{{"Utf8Accents"}, "caf\xC3\xA9 na\xC3\xAFve", u"caf\u00E9 na\u00EFve"},
        DecodeCase{{"Utf8Cjk"}, "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
        DecodeCase{{"Utf8OutsideBmp"}, "\xF0\x9F\x93\x9C", u"\U0001F4DC"},
        DecodeCase{{"Windows1252Euro"}, "\x80 5", u"\u20AC 5"},
        DecodeCase{{"Windows1252Quotes"}, "\x93hi\x94", u"\u201Chi\u201D"},
        DecodeCase{{"Windows1252Accent"}, "caf\xE9", u"caf\u00E9"},
        DecodeCase{
            {"Windows1252Undefined"}, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        DecodeCase{{"Windows1252LastOfRange"}, "\x9F", u"\u0178"},
        DecodeCase{{"NulKeepsTheRest"}, std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        DecodeCase{{"ByteOrderMarkIsACharacterHere"}, "a\xEF\xBB\xBF", u"a\uFEFF"},
        // Each byte outside a valid sequence is one Windows-1252 character.
        DecodeCase{{"InvalidContinuation"}, "\xC3\x28", u"\u00C3("},
        DecodeCase{{"TruncatedSequence"}, "ok\xE6\x97", u"ok\u00E6\u2014"},
        DecodeCase{{"Overlong"}, "\xC0\xAF", u"\u00C0\u00AF"},
        DecodeCase{{"Surrogate"}, "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{{"AboveUnicode"}, "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        // The edges of UTF-8: the first and last lead byte of each length, the
        // least and greatest value of each, the surrogates' edges.
        DecodeCase{{"LeastTwoByte"}, "\xC2\x80", u"\u0080"},
        DecodeCase{{"GreatestTwoByte"}, "\xDF\xBF", u"\u07FF"},
        DecodeCase{{"LeastThreeByte"}, "\xE0\xA0\x80", u"\u0800"},
        DecodeCase{{"OverlongThreeByte"}, "\xE0\x9F\xBF", u"\u00E0\u0178\u00BF"},
        DecodeCase{{"BelowSurrogates"}, "\xED\x9F\xBF", u"\uD7FF"},
        DecodeCase{{"LastSurrogate"}, "\xED\xBF\xBF", u"\u00ED\u00BF\u00BF"},
        DecodeCase{{"AboveSurrogates"}, "\xEE\x80\x80", u"\uE000"},
        DecodeCase{{"LeastFourByte"}, "\xF0\x90\x80\x80", u"\U00010000"},
        DecodeCase{{"OverlongFourByte"}, "\xF0\x8F\xBF\xBF", u"\u00F0\u008F\u00BF\u00BF"},
        DecodeCase{{"GreatestFourByte"}, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // One stray byte spoils one character, not the entry.
        DecodeCase{{"StrayByteInUtf8"}, "caf\xC3\xA9 \xE9t\xC3\xA9", u"caf\u00E9 \u00E9t\u00E9"},
        DecodeCase{{"Utf8AfterWindows1252"}, "\x93\xE6\x97\xA5\x94", u"\u201C\u65E5\u201D"},
        DecodeCase{{"TruncatedThenValid"}, "\xE6\x97\xE6\x97\xA5", u"\u00E6\u2014\u65E5"},
        DecodeCase{{"Empty"}, "", u""}),
    testsupport::caseName);

// Where the cap falls, no character or line break is cut in two.
TEST(DecodeBytes, StopsAtTheLimitWithoutSplitting) {
    struct Case {
        std::string bytes;
        std::size_t limit;
        std::u16string text;
        std::size_t used;
    };
    const Case cases[] = {
        {"abcdef", 3, u"abc", 3},
        {"ab\xC3\xA9z", 3, u"ab\u00E9", 4}, // the sequence begins before the limit
        {"ab\xF0\x9F\x93\x9Cz", 3, u"ab\U0001F4DC", 6},
        {"ab\r\nz", 3, u"ab\n", 4},    // CR LF stays one break
        {"ab\xC3", 3, u"ab\u00C3", 3}, // no sequence: one byte
    };
    for (const Case& c : cases) {
        const Decoded decoded = decodeBytes(c.bytes, c.limit);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.used, c.used) << c.bytes;
    }
}

// The bytes given end inside a sequence or a CR LF whose rest lies just past
// them in memory: only what was given is read, each byte left as it stands.
TEST(DecodeBytes, ReadsNothingPastTheBytesGiven) {
    struct Case {
        std::string memory;
        std::size_t given;
        std::u16string text;
    };
    const Case cases[] = {
        {"ab\xC3\xA9", 3, u"ab\u00C3"},
        {"ab\xE6\x97\xA5", 4, u"ab\u00E6\u2014"},
        {"ab\xE6\x97\xA5", 3, u"ab\u00E6"},
        {"ab\xF0\x9F\x93\x9C", 5, u"ab\u00F0\u0178\u201C"},
        {"ab\r\n", 3, u"ab\n"},
    };
    for (const Case& c : cases) {
        const Decoded decoded = decodeBytes(std::string_view(c.memory).substr(0, c.given));
        EXPECT_EQ(decoded.text, c.text) << c.memory << " cut at " << c.given;
        EXPECT_EQ(decoded.used, c.given) << c.memory << " cut at " << c.given;
    }
}

// The display text of the whole file as one entry.
std::u16string displayed(const std::string& bytes) {
    testsupport::TempDir dir;
    platform::EntryFile file(dir.write("tavrel.txt", bytes));
    return displayText(file, {1, static_cast<std::int64_t>(bytes.size()) + 1});
}

TEST(DisplayText, OpensWithALineBreakAndDropsTheByteOrderMark) {
    EXPECT_EQ(displayed("Hi\r\n"), u"\nHi\n");
    EXPECT_EQ(displayed("\xEF\xBB\xBFHi"), u"\nHi");
    EXPECT_EQ(displayed("\xEF\xBB\xBF"), u"\n");
    EXPECT_EQ(displayed("x\xEF\xBB\xBF"), u"\nx\uFEFF");
}

TEST(DisplayText, ShowsAtMostTheCapAndSaysHowLongTheEntryIs) {
    const std::size_t size = kMostBytesShown + 10;
    const std::u16string exact = displayed(std::string(kMostBytesShown, 'a'));
    EXPECT_EQ(exact.size(), kMostBytesShown + 1) << "an entry of the cap is shown whole";

    const std::u16string capped = displayed(std::string(size, 'a'));
    const std::u16string note =
        u"\n\n[This entry is 100,010 bytes long; only the first 100,000 are shown.]";
    ASSERT_EQ(capped.size(), 1 + kMostBytesShown + note.size());
    EXPECT_EQ(capped.substr(0, 4), u"\naaa");
    EXPECT_EQ(capped.substr(1 + kMostBytesShown), note);

    // All of an entry's text shown, its closing separator past the cap: no note.
    const std::string sep = "\r\n \r\n";
    for (const std::size_t text : {kMostBytesShown - 3, kMostBytesShown}) {
        const std::u16string whole = displayed(std::string(text, 'a') + sep);
        EXPECT_EQ(whole, u"\n" + std::u16string(text, u'a') + u"\n \n") << text;
    }
    const std::u16string oneOver = displayed(std::string(kMostBytesShown + 1, 'a'));
    EXPECT_NE(oneOver.find(u"This entry is 100,001 bytes long; only the first 100,000 are shown"),
              std::u16string::npos);
    // The length is the text's, without its closing separator.
    const std::u16string past = displayed(std::string(kMostBytesShown + 1, 'a') + sep);
    EXPECT_NE(past.find(u"This entry is 100,001 bytes long; only the first 100,000 are shown"),
              std::u16string::npos);
    const std::u16string longer = displayed(std::string(150'000, 'a') + sep);
    EXPECT_NE(longer.find(u"This entry is 150,000 bytes long; only the first 100,000 are shown"),
              std::u16string::npos);
    // Four of its bytes at the end are text.
    const std::u16string almost = displayed(std::string(150'000, 'a') + sep.substr(0, 4));
    EXPECT_NE(almost.find(u"This entry is 150,004 bytes long"), std::u16string::npos);

    // A character that the cap falls in is shown whole, and counted.
    const std::string accented = std::string(kMostBytesShown - 1, 'a') + "\xC3\xA9" + "zzz";
    const std::u16string whole = displayed(accented);
    EXPECT_EQ(whole.substr(kMostBytesShown - 1, 3), u"a\u00E9\n");
    EXPECT_NE(whole.find(u"only the first 100,001 are shown"), std::u16string::npos);

    // A line end that the cap falls in is kept whole, and counted.
    const std::string crlf = std::string(kMostBytesShown - 1, 'a') + "\r\n" + "zzz";
    const std::u16string broken = displayed(crlf);
    EXPECT_EQ(broken.substr(kMostBytesShown - 1, 4), u"a\n\n\n") << "the line end, then the note";
    EXPECT_NE(broken.find(u"only the first 100,001 are shown"), std::u16string::npos);

    // With a byte-order mark, the mark counts against the cap, and the count
    // is still of the entry's bytes.
    const std::u16string marked = displayed("\xEF\xBB\xBF" + std::string(size, 'b'));
    EXPECT_EQ(marked.substr(0, 2), u"\nb");
    const std::u16string shown = marked.substr(0, marked.find(u"\n\n["));
    EXPECT_EQ(shown, u"\n" + std::u16string(kMostBytesShown - 3, u'b'));
    EXPECT_NE(marked.find(u"This entry is 100,013 bytes long; only the first 100,000"),
              std::u16string::npos);
}

} // namespace
