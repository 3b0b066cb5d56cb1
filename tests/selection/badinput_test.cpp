// SPDX-License-Identifier: MIT
// Every kind of bad or odd entry file a user may have: the valid ones show an
// entry at every draw, the rest end with a message naming the file and why.
#include "platform/failure.h"
#include "selection/pickrandomentry.h"
#include "support/cases.h"
#include "support/failuremessage.h"
#include "support/fixeddraws.h"
#include "support/pickedbytes.h"
#include "support/referencepick.h"
#include "support/tempdir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::kSep;

// A draw source that shrinks the file when the draw is taken: after the
// pick has asked the length, before it reads.
class ShrinkingDraws final : public platform::RandomSource {
public:
    ShrinkingDraws(std::filesystem::path file, float draw)
        : m_file(std::move(file)), m_draw(draw) {}
    void seedFromClock() override {}
    float next() override {
        std::filesystem::resize_file(m_file, 3);
        return m_draw;
    }

private:
    std::filesystem::path m_file;
    float m_draw;
};

// A draw source that adds to the end of the file when the draw is taken: after
// the pick has asked the length, before it scans.
class GrowingDraws final : public platform::RandomSource {
public:
    GrowingDraws(std::filesystem::path file, float draw, std::string more)
        : m_file(std::move(file)), m_draw(draw), m_more(std::move(more)) {}
    void seedFromClock() override {}
    float next() override {
        std::ofstream(m_file, std::ios::binary | std::ios::app) << m_more;
        return m_draw;
    }

private:
    std::filesystem::path m_file;
    float m_draw;
    std::string m_more;
};

struct Input : testsupport::NamedCase {
    std::string bytes;
};

class ValidOddFiles : public ::testing::TestWithParam<Input> {};

// Small valid files: at every start, the same bytes as the reference pick.
TEST_P(ValidOddFiles, ShowAnEntryAtEveryDraw) {
    const std::string& bytes = GetParam().bytes;
    testsupport::TempDir dir;
    const auto path = dir.write("tavrel.txt", bytes);
    const auto n = static_cast<std::int32_t>(bytes.size());
    for (std::int32_t r = 1; r <= n; ++r) {
        const auto draw = static_cast<float>((r - 0.5) / n);
        testsupport::FixedDraws draws({draw});
        EXPECT_EQ(testsupport::pickedBytes(path, draws), testsupport::referencePick(bytes, draw))
            << "start " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ValidOddFiles,
    ::testing::Values(Input{{"NulBytes"}, std::string("a\0b", 3) + kSep + std::string("\0\0", 2)},
                      Input{{"InvalidUtf8"}, "caf\xE9\r\n\xFF\xFE? no" + kSep + "\xC3\x28"},
                      Input{{"LfOnly"}, "one\n \ntwo\n \nthree\n"},
                      Input{{"SeparatorsOnly"}, kSep + kSep + kSep},
                      Input{{"SeparatorAtTheEnd"}, "one" + kSep + "two" + kSep},
                      Input{{"OneByte"}, "x"}, Input{{"HalfAUtf16Mark"}, "\xFF"},
                      Input{{"SeparatorThenOneByte"}, kSep + "y"}),
    testsupport::caseName);

// One line of a megabyte: every read size from the first to the largest is
// crossed, and the whole line is the entry.
TEST(BadInput, MegabyteSingleLineIsOneEntry) {
    testsupport::TempDir dir;
    const std::string line(std::size_t{1024} * 1024, 'w');
    const auto path = dir.write("tavrel.txt", line);
    for (const float draw : {0.0f, 0.5f, 0.9999f}) {
        testsupport::FixedDraws draws({draw});
        const std::string text = testsupport::pickedBytes(path, draws);
        ASSERT_EQ(text.size(), line.size() + 2);
        EXPECT_EQ(text.compare(2, std::string::npos, line), 0);
    }
}

TEST(BadInput, FileThatShrinksWhileBeingReadIsReported) {
    testsupport::TempDir dir;
    const auto file =
        dir.write("tavrel.txt", "first entry" + kSep + "second entry" + kSep + "third");
    ShrinkingDraws draws(file, 0.5f);
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    ASSERT_FALSE(message.empty()) << "no failure";
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("became shorter"), std::string::npos) << message;
}

// An entry of the file as it was when the pick began, never the last entry
// run together with what was added after it.
TEST(BadInput, FileThatGrowsWhileBeingReadShowsAnEntryAsItWas) {
    testsupport::TempDir dir;
    const std::string before = "first entry" + kSep + "second entry";
    const auto file = dir.write("tavrel.txt", before);
    for (const float draw : {0.0f, 0.9f}) {
        dir.write("tavrel.txt", before);
        GrowingDraws draws(file, draw, kSep + "added later" + kSep);
        const std::u16string shown = PickRandomEntry(dir.path(), draws);
        EXPECT_EQ(shown, draw == 0.0f ? u"\nsecond entry" : u"\nfirst entry\n \n") << draw;
    }
}

TEST(BadInput, NothingIsWrittenOrLeftBehind) {
    testsupport::TempDir dir;
    const std::string bytes = "entry" + kSep + "other";
    const auto file = dir.write("tavrel.txt", bytes);
    const auto before = std::filesystem::last_write_time(file);
    for (const float draw : {0.0f, 0.7f}) {
        testsupport::FixedDraws draws({draw});
        PickRandomEntry(dir.path(), draws);
    }
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
