// SPDX-License-Identifier: MIT
#include "platform/failure.h"
#include "platform/randomsource.h"
#include "selection/pickrandomentry.h"
#include "support/cases.h"
#include "support/failuremessage.h"
#include "support/fixeddraws.h"
#include "support/pickedbytes.h"
#include "support/referencepick.h"
#include "support/tempdir.h"

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>

namespace {

using testsupport::kSep;

// The draw that makes the scan start at byte `r` of an `n`-byte file.
float drawForStart(std::int32_t r, std::int32_t n) {
    // The half puts the draw in the middle of the r-th of n equal slices of 0 to 1, so that
    // rounding to float can't move it into a neighbour. For r = 7 and n = 12 the draw is 6.5 / 12,
    // about 0.5417; times 12 that is 6.5 again, six whole bytes before the start, which is byte 7.
    // It needs n above 0.
    return static_cast<float>((r - 0.5) / n);
}

// CR LF and the bytes of the entry that `draw` picks.
std::string pick(const std::string& bytes, float draw) {
    testsupport::TempDir dir;
    testsupport::FixedDraws draws({draw});
    return testsupport::pickedBytes(dir.write("tavrel.txt", bytes), draws);
}

// A start counts bytes from 1 and must lie within the file, since it becomes a draw through
// drawForStart. The expected text is in the file's own bytes, with CR LF put before the entry and
// its closing separator, if it has one, kept.
struct PickCase : testsupport::NamedCase {
    std::string file;
    std::int32_t start;   // where the scan begins
    std::string expected; // the display text
};

class PickTable : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickTable, ShowsTheEntryTheStartSelects) {
    const PickCase& c = GetParam();
    const auto n = static_cast<std::int32_t>(c.file.size());
    EXPECT_EQ(pick(c.file, drawForStart(c.start, n)), c.expected);
}

// An entry begins just after a separator seen by the scan. The one at 22 ends the file with
// nothing after it, so it doesn't count: any start from 13 to 26 finds no further entry and wraps
// to the first.
const std::string kThree = "One" + kSep + "Two" + kSep + "Three" + kSep; // separators at 4, 12, 22
const std::string kTwo = "First" + kSep + "Second";                      // separator at 6
// The second entry begins at byte 7 with a separator of its own. That one doesn't end it: the
// entry runs on to the end of the separator at 13, so bytes 7 to 17 are shown.
const std::string kEmptyEntry = "A" + kSep + kSep + "B" + kSep + "C";    // at 2, 7, 13

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PickTable,
    ::testing::Values(
        PickCase{{"NoSeparatorShowsWholeFileFromStart"}, "Hello\r\nWorld", 1, "\r\nHello\r\nWorld"},
        PickCase{{"NoSeparatorShowsWholeFileFromEnd"}, "Hello\r\nWorld", 12, "\r\nHello\r\nWorld"},
        PickCase{{"ThreeFirstStartGivesSecond"}, kThree, 1, "\r\nTwo" + kSep},
        PickCase{{"ThreeAtFirstSeparatorGivesSecond"}, kThree, 4, "\r\nTwo" + kSep},
        PickCase{{"ThreeAfterFirstSeparatorGivesThird"}, kThree, 5, "\r\nThree" + kSep},
        PickCase{{"ThreeAtSecondSeparatorGivesThird"}, kThree, 12, "\r\nThree" + kSep},
        PickCase{{"ThreePastLastSeenSeparatorWrapsToFirst"}, kThree, 13, "\r\nOne" + kSep},
        PickCase{{"ThreeLastByteWrapsToFirst"}, kThree, 26, "\r\nOne" + kSep},
        PickCase{{"TwoUpToSeparatorGivesSecond"}, kTwo, 6, "\r\nSecond"},
        PickCase{{"TwoAfterSeparatorGivesFirst"}, kTwo, 7, "\r\nFirst" + kSep},
        PickCase{
            {"EmptyEntryShowsItsSeparatorAndTheNext"}, kEmptyEntry, 2, "\r\n" + kSep + "B" + kSep},
        // The chosen entry is the file's last byte: shown, not a failure.
        PickCase{{"LastEntryOfOneByte"}, "A" + kSep + "B", 1, "\r\nB"},
        PickCase{{"OneByteFile"}, "Q", 1, "\r\nQ"},
        PickCase{{"Utf8ByteOrderMarkIsKept"}, "\xEF\xBB\xBFHi", 1, "\r\n\xEF\xBB\xBFHi"}),
    testsupport::caseName);

TEST(PickRandomEntry, TakesOneDrawAndLeavesTheProgramFolderCurrent) {
    testsupport::TempDir dir;
    dir.write("tavrel.txt", kTwo);
    testsupport::FixedDraws draws({0.0f});
    // Here the text is what the user sees, in UTF-16 with each line break as a single LF, where
    // the table above compares bytes with CR LF.
    EXPECT_EQ(PickRandomEntry(dir.path(), draws), u"\nSecond");
    EXPECT_EQ(draws.taken(), 1u);
    EXPECT_EQ(draws.seedings, 0) << "seeding is the window's first step, not the pick's";
    // The current folder belongs to the whole process, so it stays changed after the pick returns.
    // The check asks whether both paths lead to the same folder, as a temporary folder may be
    // spelled in two ways, for instance through a link.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.path()));
}

TEST(PickRandomEntry, LargestDrawStaysWithinTheFile) {
    // This is 1 - 2^-24, the greatest float below 1. On the 26 bytes of kThree it must give start
    // 26, not 27; from there the scan wraps to the first entry.
    const float largest = std::nextafter(1.0f, 0.0f);
    EXPECT_EQ(pick(kThree, largest), "\r\nOne" + kSep);
    EXPECT_EQ(pick("Q", largest), "\r\nQ");
}

TEST(StartPosition, LargestDrawOnTheLargestFileStaysInside) {
    const std::int32_t n = std::numeric_limits<std::int32_t>::max();
    const float largest = platform::unitFloatFromBits(0xFFFFFFFFu);
    EXPECT_LE(startPosition(largest, n), n);
    // With a draw of 1 - 2^-24 the product is n - 127.99999994, whose whole part is n - 128, and
    // counting from 1 gives n - 127. In float arithmetic n itself would round up to 2^31 and the
    // result would be n - 126, so this exact value also guards the precision of the product.
    EXPECT_EQ(startPosition(largest, n), n - 127);
    EXPECT_EQ(startPosition(0.0f, n), 1);
    EXPECT_EQ(startPosition(largest, 1), 1);
    EXPECT_EQ(startPosition(0.5f, 0), 1);
}

// When the scan from the draw runs to the end, the first entry's end is
// looked for only up to three bytes past the draw: a separator that begins
// just before the draw, and so ends just after it, is still its end.
TEST(PickRandomEntry, FirstEntryEndsAtASeparatorAcrossTheDraw) {
    // The separator fills bytes 11 to 15 of 17. One byte before the draw is the farthest reach:
    // the draw falls on 12 and the separator ends on 15, three bytes on. At 5 and 6 the draw is
    // already in the text after it.
    for (int before = 1; before <= 6; ++before) {
        const std::string first(10, 'x');
        const std::string bytes = first + kSep + "yy";
        const std::int32_t separatorAt = 11;
        const std::int32_t r = separatorAt + before;
        if (r > static_cast<std::int32_t>(bytes.size())) {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "separator " << before << " bytes before the draw");
        const float draw = drawForStart(r, static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(pick(bytes, draw), *testsupport::referencePick(bytes, draw));
        if (before <= 4) {
            // Not recognised from the draw: the pick wraps to the first entry.
            EXPECT_EQ(pick(bytes, draw), std::string("\r\n").append(first).append(kSep));
        }
    }
}

// Every start of many small random files, against the reference pick, with
// reads so small that every entry crosses several of them.
TEST(PickRandomEntry, AgreesWithTheReferenceAtEveryStart) {
    // The fixed seed repeats the same files on each run, but only with the same standard library:
    // the engine's numbers are set by the standard, the way the distributions use them is not.
    std::mt19937 engine(1222);
    // A whole separator is one of the pieces because single bytes would seldom line up into one.
    // The lone CR, LF and space add near misses beside it. No piece can begin a byte-order mark,
    // so no file is refused for its encoding.
    const std::string pieces[] = {"A", "B", "\r", "\n", " ", kSep, "\r\n"};
    std::uniform_int_distribution<std::size_t> pickPiece(0, std::size(pieces) - 1);
    // At least one piece, so that no file is empty: an empty one is a failure, and drawForStart
    // would divide by zero.
    std::uniform_int_distribution<int> pickCount(1, 14);
    testsupport::TempDir dir;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (int i = pickCount(engine); i > 0; --i) {
            bytes += pieces[pickPiece(engine)];
        }
        const auto n = static_cast<std::int32_t>(bytes.size());
        const auto path = dir.write("tavrel.txt", bytes);
        // First reads of 1 to 7 bytes, growing to 8 at most. The separator is five bytes long, so
        // over the rounds it gets cut at different places.
        const platform::ReadSizes sizes{static_cast<std::size_t>(round % 7 + 1), 8};
        for (std::int32_t r = 1; r <= n; ++r) {
            const float draw = drawForStart(r, n);
            SCOPED_TRACE(::testing::Message() << "round " << round << " start " << r);
            const auto expected = testsupport::referencePick(bytes, draw);
            ASSERT_TRUE(expected.has_value()) << "valid files always give a text";
            testsupport::FixedDraws draws({draw});
            EXPECT_EQ(testsupport::pickedBytes(path, draws, sizes), *expected);
        }
    }
}

struct BadFile : testsupport::NamedCase {
    // Null means that nothing is created, for the missing file. As this is a plain function
    // pointer, the lambdas in the table can't capture anything.
    void (*make)(const std::filesystem::path& file);
    const char* reason; // words the message must hold
};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps the bytes as given on Windows too, where text mode would turn LF into CR
    // LF. The stream is a temporary, closed at the end of the statement, so the bytes are in the
    // file before the pick opens it.
    std::ofstream(file, std::ios::binary) << bytes;
}

class PickFailures : public ::testing::TestWithParam<BadFile> {};

TEST_P(PickFailures, NameTheFileAndTheReason) {
    const BadFile& c = GetParam();
    testsupport::TempDir dir;
    const auto file = dir.path() / "tavrel.txt";
    if (c.make != nullptr) {
        c.make(file);
    }
    testsupport::FixedDraws draws({0.5f});
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    ASSERT_FALSE(message.empty()) << "no failure";
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    // The message mentions a link only when the file is reached through one, so these plain files
    // must not bring that part up.
    EXPECT_EQ(message.find("linked from"), std::string::npos) << "no link here: " << message;
}

// The UTF-32 little-endian mark, FF FE 00 00, begins with the whole UTF-16 one, FF FE. A check for
// UTF-16 made first would give the wrong reason, which the words "saved as UTF-32" catch. Contents
// with NUL bytes are given with their length, or the string would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, PickFailures,
    ::testing::Values(
        BadFile{{"Missing"}, nullptr, "does not exist"},
        BadFile{{"Empty"}, [](const auto& f) { writeBytes(f, ""); }, "is empty"},
        BadFile{
            {"Folder"}, [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
        BadFile{{"Utf16LittleEndian"},
                [](const auto& f) { writeBytes(f, std::string("\xFF\xFEH\0i\0", 6)); },
                "UTF-16"},
        BadFile{{"Utf16BigEndian"},
                [](const auto& f) { writeBytes(f, std::string("\xFE\xFF\0H\0i", 6)); },
                "UTF-16"},
        BadFile{{"Utf16MarkAlone"}, [](const auto& f) { writeBytes(f, "\xFF\xFE"); }, "UTF-16"},
        BadFile{{"Utf16MarkAndOneByte"},
                [](const auto& f) { writeBytes(f, std::string("\xFE\xFF\0", 3)); },
                "UTF-16"},
        BadFile{{"Utf32LittleEndian"},
                [](const auto& f) { writeBytes(f, std::string("\xFF\xFE\0\0H\0\0\0", 8)); },
                "saved as UTF-32"},
        BadFile{{"Utf32BigEndian"},
                [](const auto& f) { writeBytes(f, std::string("\0\0\xFE\xFF\0\0\0H", 8)); },
                "saved as UTF-32"},
        BadFile{{"OverTwoGigabytes"},
                [](const auto& f) {
                    // resize_file needs an existing file. The size set next, 2^31, is one more
                    // than the largest 32-bit signed position.
                    writeBytes(f, "");
                    // Sparse: no disk is used for the hole.
                    std::filesystem::resize_file(f, std::uintmax_t{1} << 31);
                },
                "too large"}),
    testsupport::caseName);

// A folder of any name, in any script, however deep: the pick works there,
// and a message names it exactly.
TEST(PickRandomEntry, FoldersOfAnyNameAndDepth) {
    testsupport::TempDir dir;
    auto deep = dir.path() / std::filesystem::path(u8"Zitate und Spr\u00FCche \u2013 \u540D\u8A00");
    // 300 is well past the 260 characters that Windows allows a path by default. Each step adds a
    // name of 40, short enough for the usual limit on a single name.
    while (deep.native().size() < 300) {
        deep /= std::string(40, 'd');
    }
    std::filesystem::create_directories(deep);
    std::ofstream(deep / "tavrel.txt", std::ios::binary) << "Only" + kSep + "entry";
    testsupport::FixedDraws draws({0.0f});
    EXPECT_EQ(PickRandomEntry(deep, draws), u"\nentry");

    // The same folder without its file now has to fail, which shows how the message spells the
    // path.
    std::filesystem::remove(deep / "tavrel.txt");
    testsupport::FixedDraws again({0.0f});
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(deep, again); });
    // Compared as UTF-8 bytes: on Windows, string() would convert the name to the system's code
    // page, which may lack some of these characters.
    const std::u8string expected = (deep / "tavrel.txt").u8string();
    EXPECT_NE(message.find(std::string(expected.begin(), expected.end())), std::string::npos)
        << message;
}

TEST(PickRandomEntry, MissingFolderIsReported) {
    testsupport::TempDir dir;
    testsupport::FixedDraws draws({0.5f});
    const auto gone = dir.path() / "gone";
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(gone, draws); });
    // The folder is never created, so the pick fails on changing to it, and the message names the
    // folder rather than the entry file.
    EXPECT_NE(message.find("Cannot change to the program's folder \u201c" + gone.string() +
                           "\u201d, where its entry file is: it does not exist any more. Start "
                           "Merivane from where it is now."),
              std::string::npos)
        << message;
}

} // namespace
