// SPDX-License-Identifier: MIT
// The entry file cases that only POSIX systems have: a named pipe in the
// file's place, a file that its reader has no right to read, and links.
#include "platform/entryfile.h"
#include "selection/pickrandomentry.h"
#include "support/failuremessage.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(PickRandomEntry, NamedPipeInPlaceIsReportedWithoutWaiting) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "tavrel.txt";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    testsupport::FixedDraws draws({0.5f});
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("named pipe"), std::string::npos) << message;
}

// The message of the pick in `folder`, as a user without rights to read the
// file meets it. Run as root, the pick runs in a child process that has given
// up root for the unprivileged user "nobody", since root reads every file.
std::string messageAsOrdinaryUser(const std::filesystem::path& folder) {
    const auto pick = [&] {
        testsupport::FixedDraws draws({0.5f});
        return testsupport::failureMessageOf([&] { PickRandomEntry(folder, draws); });
    };
    if (::geteuid() != 0) {
        return pick();
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string message = "could not become nobody";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            message = pick();
        }
        const auto written = ::write(channel[1], message.data(), message.size());
        ::_exit(written < 0 ? 1 : 0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got = 0; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return message;
}

TEST(PickRandomEntry, UnreadableFileNamesTheReason) {
    testsupport::TempDir dir;
    // The folder is open to everyone; only the file is not.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all &
                                                 ~std::filesystem::perms::others_write &
                                                 ~std::filesystem::perms::group_write);
    const auto file = dir.write("tavrel.txt", "text");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const std::string message = messageAsOrdinaryUser(dir.path());
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find("permission denied"), std::string::npos) << message;

    // Reached through a link, the file is named with the link, and the reason
    // stays its own: a link that resolves is not a link to nothing.
    std::filesystem::create_directory(dir.path() / "lib");
    std::filesystem::create_symlink("../tavrel.txt", dir.path() / "lib" / "tavrel.txt");
    const std::string linked = messageAsOrdinaryUser(dir.path() / "lib");
    EXPECT_NE(linked.find(file.string() + "\u201d (linked from"), std::string::npos) << linked;
    EXPECT_NE(linked.find("permission denied"), std::string::npos) << linked;
    EXPECT_EQ(linked.find("does not exist"), std::string::npos) << linked;
}

// A folder the user may not open: the folder named, and the right it lacks.
TEST(PickRandomEntry, FolderWithoutTheRightToOpenItNamesTheReason) {
    testsupport::TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all &
                                                 ~std::filesystem::perms::others_write &
                                                 ~std::filesystem::perms::group_write);
    const auto closed = dir.path() / "closed";
    std::filesystem::create_directory(closed);
    dir.write("closed/tavrel.txt", "text");
    std::filesystem::permissions(closed, std::filesystem::perms::none);
    const std::string message = messageAsOrdinaryUser(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    EXPECT_NE(message.find("Cannot change to the program's folder \u201c" + closed.string() +
                           "\u201d, where its entry file is: permission denied. Give your user "
                           "the right to open that folder"),
              std::string::npos)
        << message;
}

// A link to itself, and a socket in the file's place: each said for what it
// is, not as a missing file or a device.
TEST(PickRandomEntry, LinkLoopAndSocketAreSaidForWhatTheyAre) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "tavrel.txt";
    testsupport::FixedDraws draws({0.5f});
    std::filesystem::create_symlink("tavrel.txt", file);
    std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    EXPECT_NE(message.find("\u201c" + file.string() +
                           "\u201d: it is a link that leads round in a loop back to itself"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("does not exist"), std::string::npos) << message;

    std::filesystem::remove(file);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.native().size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, file.c_str(), file.native().size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    message = testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    ::close(listening);
    EXPECT_NE(message.find("\u201c" + file.string() + "\u201d: it is a socket, not a text file"),
              std::string::npos)
        << message;
}

// As the Debian package has it: tavrel.txt beside the program is a link to
// the file to edit, which every message names first, the link after it; a
// link to nothing says where it points and asks for no new file beside the
// program, which would replace the link.
TEST(PickRandomEntry, LinkedFileIsNamedByItsTarget) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "etc" / "program");
    std::filesystem::create_directories(dir.path() / "lib");
    const auto target = dir.write("etc/program/tavrel.txt", "");
    const auto link = dir.path() / "lib" / "tavrel.txt";
    std::filesystem::create_symlink("../etc/program/tavrel.txt", link);
    testsupport::FixedDraws draws({0.5f});
    const std::string named = "\u201c" + std::filesystem::canonical(target).string() +
                              "\u201d (linked from \u201c" + link.string() + "\u201d)";

    std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(link.parent_path(), draws); });
    EXPECT_NE(message.find(named + ": it is empty"), std::string::npos) << message;

    std::filesystem::remove(target);
    message = testsupport::failureMessageOf([&] { PickRandomEntry(link.parent_path(), draws); });
    EXPECT_NE(
        message.find((dir.path() / "etc/program/tavrel.txt").string() + "\u201d (linked from"),
        std::string::npos)
        << message;
    EXPECT_NE(message.find("does not exist"), std::string::npos) << message;
    EXPECT_NE(message.find("where the link points"), std::string::npos) << message;
    EXPECT_EQ(message.find("beside the program"), std::string::npos) << message;
}

// A link that no path resolves can still open: a file that is open but has
// no name left is reached through /proc, and is read like any other.
TEST(PickRandomEntry, LinkThatOnlyOpeningResolvesIsRead) {
    testsupport::TempDir dir;
    const auto path = dir.write("gone.txt", "Only entry");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::filesystem::remove(path);
    const std::filesystem::path link = "/proc/self/fd/" + std::to_string(fd);
    ASSERT_TRUE(std::filesystem::is_symlink(link));

    platform::EntryFile file(link);
    EXPECT_EQ(file.length(), 10);
    EXPECT_EQ(file.read(10), "Only entry");
    file.close();
    ::close(fd);
}

} // namespace
