// SPDX-License-Identifier: MIT
// Long scans look at the entry file in place: the bytes seen through views
// are the file's, separators are found where two views meet, a file that
// shrinks under a view is reported in words, and a bus error that is not the
// view's still ends the program. Views of one page a step stand in for the
// program's 2 MiB, so that small files take many views.
#include "platform/entryfile.h"
#include "platform/failure.h"
#include "platform/posixfilecalls.h"
#include "platform/randomsource.h"
#include "selection/findnextentry.h"
#include "selection/pickrandomentry.h"
#include "support/cases.h"
#include "support/failuremessage.h"
#include "support/tempdir.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::kSep;

constexpr std::size_t kPage = 4096;
const platform::ReadSizes kViewEveryPage{kPage, kPage, kPage};

int views = 0;

// The system's calls, counting the views they make.
class CountedViews : public ::testing::Test {
protected:
    void SetUp() override {
        platform::posix::FileCalls calls = platform::posix::systemFileCalls();
        calls.map = [](int file, std::size_t count, off_t offset) {
            ++views;
            return platform::posix::systemFileCalls().map(file, count, offset);
        };
        platform::posix::fileCalls() = calls;
        views = 0;
    }
    void TearDown() override { platform::posix::fileCalls() = platform::posix::systemFileCalls(); }
};

// Bytes that differ at every place within a page and from page to page.
std::string pagesOfText(std::size_t pages) {
    std::string bytes(pages * kPage, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>('a' + (i * 7 + i / kPage) % 26);
    }
    return bytes;
}

TEST_F(CountedViews, ViewedBytesAreTheFileBytesFromAnyStart) {
    testsupport::TempDir dir;
    const std::string bytes = pagesOfText(7) + "tail";
    const auto path = dir.write("tavrel.txt", bytes);
    for (const std::int64_t start : {1, 2, 4096, 4097, 8191, 12289, 20000}) {
        platform::EntryFile file(path, kViewEveryPage);
        file.seek(start);
        std::string seen;
        while (file.position() <= static_cast<std::int64_t>(bytes.size())) {
            seen += file.readSome();
        }
        EXPECT_EQ(seen, bytes.substr(static_cast<std::size_t>(start - 1))) << "from " << start;
    }
    EXPECT_GT(views, 0) << "the reads were all copies";
}

// Views begin at multiples of the step and run for two steps: with a page a
// step, a scan from the start views pages 0 and 1, then 2 and 3, and so on.
TEST_F(CountedViews, FindsSeparatorsWhereViewsMeet) {
    testsupport::TempDir dir;
    for (const std::size_t meeting : {2 * kPage, 4 * kPage}) {
        for (std::size_t before = 0; before <= kSep.size(); ++before) {
            std::string bytes = pagesOfText(8);
            const std::size_t at = meeting - before;
            bytes.replace(at, kSep.size(), kSep);
            platform::EntryFile file(dir.write("tavrel.txt", bytes), kViewEveryPage);
            EXPECT_EQ(FindNextEntry(file, 1), static_cast<std::int32_t>(at + kSep.size() + 1))
                << "separator at " << at;
        }
    }
    EXPECT_GT(views, 0) << "the scans were all copies";
}

// Where every fault maps a page or two, copies cost less than views: two
// large views in a row that took many faults turn them off for the rest of
// the file. The faults are the test's own.
long faultsSoFar = 0;
long faultsAView = 0;

TEST_F(CountedViews, ViewsThatTakeAFaultForFewPagesGiveWayToCopies) {
    testsupport::TempDir dir;
    const std::string bytes = pagesOfText(2048); // 8 MiB
    const auto path = dir.write("tavrel.txt", bytes);
    const platform::ReadSizes halfMebibyteSteps{kPage, kPage, 128 * kPage}; // views of 256 pages
    struct Case {
        long faults; // a view's
        int views;
    };
    for (const Case c : {Case{0, 8}, Case{8, 8}, Case{11, 2}, Case{256, 2}}) {
        platform::posix::FileCalls calls = platform::posix::fileCalls();
        calls.faults = [] { return faultsSoFar += faultsAView; };
        platform::posix::fileCalls() = calls;
        faultsAView = c.faults;
        views = 0;
        platform::EntryFile file(path, halfMebibyteSteps);
        EXPECT_EQ(FindNextEntry(file, 1), 1);
        EXPECT_EQ(views, c.views) << c.faults << " faults a view of 256 pages";
    }
}

// Shortens the file as the pick draws, after its length was taken.
class ShorteningDraws final : public platform::RandomSource {
public:
    ShorteningDraws(std::filesystem::path file, std::uintmax_t to)
        : m_file(std::move(file)), m_to(to) {}
    void seedFromClock() override {}
    float next() override {
        std::filesystem::resize_file(m_file, m_to);
        return 0.0f;
    }

private:
    std::filesystem::path m_file;
    std::uintmax_t m_to;
};

TEST_F(CountedViews, FileThatShrinksUnderAViewIsReported) {
    testsupport::TempDir dir;
    const auto path = dir.write("tavrel.txt", pagesOfText(16));
    // Within the second page, whose lost bytes read as zeros with no fault,
    // and within the fourth.
    for (const std::uintmax_t to : {std::uintmax_t{5000}, std::uintmax_t{3 * kPage + 1}}) {
        dir.write("tavrel.txt", pagesOfText(16));
        views = 0;
        platform::EntryFile file(path, kViewEveryPage);
        ShorteningDraws draws(path, to);
        const std::string message =
            testsupport::failureMessageOf([&] { pickEntrySpan(file, draws); });
        EXPECT_GT(views, 0) << "the shortened file was never viewed";
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("became shorter while it was being read"), std::string::npos)
            << "shortened to " << to << ": " << message;
    }
}

TEST_F(CountedViews, BytesLostUnderAViewReadAsZerosUntilTheNextRead) {
    testsupport::TempDir dir;
    const std::string bytes = pagesOfText(4);
    const auto path = dir.write("tavrel.txt", bytes);
    platform::EntryFile file(path, kViewEveryPage);
    const std::string_view view = file.readSome();
    ASSERT_EQ(views, 1);
    ASSERT_EQ(view.size(), 2 * kPage);
    std::filesystem::resize_file(path, 10);
    EXPECT_EQ(view.substr(0, 10), bytes.substr(0, 10)) << "the bytes still there";
    EXPECT_EQ(view.substr(kPage), std::string(kPage, '\0')) << "the page that is gone";
    const std::string message = testsupport::failureMessageOf([&] { file.readSome(); });
    EXPECT_NE(message.find("became shorter"), std::string::npos) << message;
}

// A bus error in memory that is not the entry file's view is left to the
// system: the process ends, as it would with no handler. A handler that
// took every bus error for its own would run the faulting read for ever,
// which the alarm ends.
TEST_F(CountedViews, OtherBusErrorsStillEndTheProgram) {
    testsupport::TempDir dir;
    const auto viewed = dir.write("tavrel.txt", pagesOfText(4));
    const auto other = dir.write("other.txt", pagesOfText(2));
    const auto run = [&] {
        alarm(10);
        {
            platform::EntryFile file(viewed, kViewEveryPage);
            EXPECT_EQ(FindNextEntry(file, 1), 1); // views, and so puts the handler in
        }
        const int fd = ::open(other.c_str(), O_RDONLY);
        auto* mapped =
            static_cast<volatile char*>(::mmap(nullptr, 2 * kPage, PROT_READ, MAP_PRIVATE, fd, 0));
        std::filesystem::resize_file(other, 0);
        [[maybe_unused]] const char byte = mapped[kPage];
        std::_Exit(0);
    };
    // By the bus error, or under the address sanitizer by its report; not
    // normally, and not by the alarm.
    const auto endedByTheFault = [](int status) {
        const bool normally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const bool byTheAlarm = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        return !normally && !byTheAlarm;
    };
    EXPECT_EXIT(run(), endedByTheFault, "");
}

} // namespace
