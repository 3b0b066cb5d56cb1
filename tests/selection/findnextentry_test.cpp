// SPDX-License-Identifier: MIT
#include "platform/failure.h"
#include "selection/findnextentry.h"
#include "support/cases.h"
#include "support/referencepick.h"
#include "support/tempdir.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <random>
#include <string>

// Test names and messages say which search ran.
void PrintTo(SearchKernel kernel, std::ostream* out) {
    *out << kernelName(kernel);
}

namespace {

using testsupport::kSep;

struct ScanCase : testsupport::NamedCase {
    std::string file;
    std::int32_t start;
    std::int32_t expected; // 0: a read past the end
};

class FindNextEntryTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FindNextEntryTable, GivesTheByteAfterTheSeparator) {
    const ScanCase& c = GetParam();
    testsupport::TempDir dir;
    platform::EntryFile file(dir.write("tavrel.txt", c.file));
    if (c.expected == 0) {
        EXPECT_THROW(FindNextEntry(file, c.start), platform::Failure);
    } else {
        EXPECT_EQ(FindNextEntry(file, c.start), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, FindNextEntryTable,
    ::testing::Values(ScanCase{{"FromFirstByte"}, "A" + kSep + "B", 1, 7},
                      ScanCase{{"SeparatorBeginsAtStart"}, "A" + kSep + "B", 2, 7},
                      ScanCase{{"SeparatorBegunBeforeStartIsMissed"}, "A" + kSep + "B", 3, 1},
                      ScanCase{{"LastByte"}, "A" + kSep + "B", 7, 1},
                      ScanCase{{"PastTheEnd"}, "A" + kSep + "B", 8, 0},
                      ScanCase{{"EmptyFile"}, "", 1, 0},
                      ScanCase{{"SeparatorEndingTheFileIsNeverSeen"}, "A" + kSep, 1, 1},
                      ScanCase{{"SkipsPartlyReadSeparator"}, "A" + kSep + kSep + "B", 3, 12},
                      ScanCase{{"SeparatorAtFileStart"}, kSep + "B", 1, 6},
                      ScanCase{{"EmptyLinesAreText"}, "one\r\n\r\ntwo\r\n\r\nthree", 1, 1},
                      ScanCase{{"TwoSpacesAreText"}, "one\r\n  \r\ntwo", 1, 1},
                      ScanCase{{"TabIsText"}, "one\r\n\t\r\ntwo", 1, 1},
                      ScanCase{{"LfOnlyIsText"}, "one\n \ntwo", 1, 1},
                      ScanCase{{"LongEntry"}, std::string(5000, 'x') + kSep + "y", 1, 5006}),
    testsupport::caseName);

TEST(FindNextEntry, LeavesTheReadPositionAfterTheLastByteRead) {
    testsupport::TempDir dir;
    platform::EntryFile file(dir.write("tavrel.txt", "A" + kSep + "BC"));
    ASSERT_EQ(FindNextEntry(file, 1), 7);
    EXPECT_EQ(file.read(2), "BC");
}

// The file is read a block at a time; a separator may be split between two
// reads at any of its bytes, and the end of the file may fall anywhere in a
// read. Reads of 1 to 8 bytes, then growing: every split of the separator
// comes up.
TEST(FindNextEntry, FindsSeparatorsAcrossReads) {
    testsupport::TempDir dir;
    for (std::size_t first = 1; first <= 8; ++first) {
        const platform::ReadSizes sizes{first, 64};
        for (std::int32_t begins = 1; begins <= 40; ++begins) {
            const std::string bytes =
                std::string(static_cast<std::size_t>(begins - 1), 'x') + kSep + "tail";
            platform::EntryFile file(dir.write("tavrel.txt", bytes), sizes);
            SCOPED_TRACE(::testing::Message()
                         << "reads from " << first << ", separator at " << begins);
            EXPECT_EQ(FindNextEntry(file, 1), begins + 5);
            EXPECT_EQ(file.position(), begins + 5);
            EXPECT_EQ(FindNextEntry(file, begins), begins + 5);
            EXPECT_EQ(FindNextEntry(file, begins + 1), 1);
            EXPECT_EQ(file.position(), static_cast<std::int64_t>(bytes.size()) + 1);

            // The separator that ends the file, wherever that falls.
            platform::EntryFile ending(dir.write("ending.txt", bytes.substr(0, bytes.size() - 4)),
                                       sizes);
            EXPECT_EQ(FindNextEntry(ending, 1), 1);
        }
    }
}

std::string kernelCase(const ::testing::TestParamInfo<SearchKernel>& info) {
    return kernelName(info.param);
}

// Each search that this processor has, on its own: for every length up to
// past two of the widest steps, a separator at every place, alone or among
// decoys (LF and space without the CR around them, and half separators),
// against the plain string search. Each buffer is a heap block of exactly its
// length, so that a read past it is caught under AddressSanitizer.
class EachKernel : public ::testing::TestWithParam<SearchKernel> {};

TEST_P(EachKernel, FindsTheFirstSeparatorAtEveryPlace) {
    const SearchKernel kernel = GetParam();
    const std::string fills[] = {std::string(200, 'a'), std::string(200, 'a'),
                                 std::string(200, ' ')};
    for (std::size_t length = 0; length <= 160; ++length) {
        for (int fill = 0; fill < 3; ++fill) {
            std::string background = fills[fill].substr(0, length);
            if (fill == 1) {
                // Decoys: "\n " pairs and separators missing one byte.
                for (std::size_t i = 0; i + 1 < length; i += 7) {
                    background.replace(i, 2, "\n ");
                }
                for (std::size_t i = 3; i + 4 < length; i += 23) {
                    background.replace(i, 4, "\r\n \r");
                }
            }
            for (std::size_t at = 0; at <= length; ++at) {
                std::string bytes = background;
                if (at + kEntrySeparator.size() <= length) {
                    bytes.replace(at, kEntrySeparator.size(), kEntrySeparator);
                } else if (at < length) {
                    // A separator cut off by the buffer's end is none.
                    bytes.replace(at, length - at, kEntrySeparator.substr(0, length - at));
                }
                const auto exact = std::make_unique<char[]>(std::max<std::size_t>(length, 1));
                std::memcpy(exact.get(), bytes.data(), length);
                const std::string_view view(exact.get(), length);
                ASSERT_EQ(findSeparator(view, kernel), view.find(kEntrySeparator))
                    << kernelName(kernel) << ", length " << length << ", fill " << fill
                    << ", separator at " << at;
            }
        }
    }
}

// Every start of many small files, against the reference scan, once for each
// search, at every read size from one byte to more than the widest step, so
// that separators fall across reads and inside each search's steps and tails.
TEST_P(EachKernel, FindNextEntryAgreesWithTheReferenceEverywhere) {
    const SearchKernel kernel = GetParam();
    std::mt19937 engine(20261222);
    const std::string alphabet = "AB\r\n ";
    std::uniform_int_distribution<std::size_t> pickByte(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> pickLength(0, 60);
    testsupport::TempDir dir;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int length = pickLength(engine);
        for (int i = 0; i < length; ++i) {
            bytes += (i % 11 == 3) ? kSep : std::string(1, alphabet[pickByte(engine)]);
        }
        const auto first = static_cast<std::size_t>(round % 37 + 1);
        platform::EntryFile file(dir.write("tavrel.txt", bytes), {first, first * 4});
        for (std::int32_t start = 1; start <= static_cast<std::int32_t>(bytes.size()) + 1;
             ++start) {
            const auto expected = testsupport::referenceFindNextEntry(bytes, start);
            SCOPED_TRACE(::testing::Message() << kernelName(kernel) << " round " << round
                                              << " start " << start << " reads of " << first);
            if (expected) {
                EXPECT_EQ(FindNextEntry(file, start, kernel), *expected);
            } else {
                EXPECT_THROW(FindNextEntry(file, start, kernel), platform::Failure);
            }
        }
    }
}

// Named by kernel, so that the test list says which ones ran here.
INSTANTIATE_TEST_SUITE_P(Kernels, EachKernel, ::testing::ValuesIn(availableKernels()), kernelCase);

} // namespace
