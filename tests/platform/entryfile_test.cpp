// SPDX-License-Identifier: MIT
// The entry file's guards against being used wrongly, and the program's own
// folder: what the program never does, still said in words rather than done.
#include "platform/entryfile.h"
#include "platform/failure.h"
#include "platform/programdirectory.h"
#include "support/failuremessage.h"
#include "support/tempdir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(EntryFile, MisuseIsReportedNotDone) {
    testsupport::TempDir dir;
    const auto path = dir.write("tavrel.txt", "abc");
    // Reads of no size at all still read: one byte at a time.
    platform::EntryFile file(path, {0, 0});
    EXPECT_EQ(file.read(3), "abc");
    EXPECT_EQ(file.read(0), "");
    EXPECT_EQ(file.read(-1), "");
    EXPECT_NE(testsupport::failureMessageOf([&] { file.seek(0); }).find("before its start"),
              std::string::npos);
    EXPECT_NE(testsupport::failureMessageOf([&] { file.read(1); }).find("past its end"),
              std::string::npos);
    file.close();
    file.close(); // once is enough; twice does no harm
    EXPECT_NE(testsupport::failureMessageOf([&] { file.length(); }).find("after it was closed"),
              std::string::npos);
}

TEST(ExecutableDirectory, IsTheFolderThatHoldsTheRunningProgram) {
    const std::filesystem::path folder = platform::executableDirectory();
    EXPECT_TRUE(folder.is_absolute()) << folder;
    bool holdsThisTest = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        holdsThisTest = holdsThisTest || entry.path().stem() == "platform_tests";
    }
    EXPECT_TRUE(holdsThisTest) << folder;
}

TEST(GroupedNumber, GroupsThousandsAsEnglishDoes) {
    EXPECT_EQ(platform::groupedNumber(0), "0");
    EXPECT_EQ(platform::groupedNumber(999), "999");
    EXPECT_EQ(platform::groupedNumber(1000), "1,000");
    EXPECT_EQ(platform::groupedNumber(1000000), "1,000,000");
    EXPECT_EQ(platform::groupedNumber(2147483647), "2,147,483,647");
    EXPECT_EQ(platform::groupedNumber(-1234567), "-1,234,567");
}

} // namespace
