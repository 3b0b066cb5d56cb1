// SPDX-License-Identifier: MIT
// The entry file cases that only Windows has: a file that another program
// holds open without letting others read it.
#include "platform/entryfile.h"
#include "support/failuremessage.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(EntryFileWindows, FileHeldOpenWithoutSharingSaysWhatToDo) {
    testsupport::TempDir dir;
    const auto path = dir.write("tavrel.txt", "Only entry");
    // As an editor or a backup program may hold it: no sharing at all.
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string message =
        testsupport::failureMessageOf([&] { platform::EntryFile file(path); });
    CloseHandle(held);
    EXPECT_NE(message.find("tavrel.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("another program has it open"), std::string::npos) << message;
    EXPECT_NE(message.find("Close that program, then start Merivane again"), std::string::npos)
        << message;

    // Once it lets go, the file reads.
    platform::EntryFile file(path);
    EXPECT_EQ(file.length(), 10);
}

} // namespace
