// SPDX-License-Identifier: MIT
// The entry file's failures that no real file can produce, made by system
// calls of the test's own under the entry file: each failed call gives its
// report with the file's path and the system's words and shows nothing;
// interrupted calls are made again; short reads and any length are read right.
#include "platform/posixfilecalls.h"
#include "selection/pickrandomentry.h"
#include "support/cases.h"
#include "support/failuremessage.h"
#include "support/fixeddraws.h"
#include "support/tempdir.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>

namespace {

using testsupport::kSep;

enum class Call { Open, Fstat, Pread };

// What the test's calls do: the `nth` call of kind `call` (counting from 1)
// fails with `error` `times` times in a row (EINTR among them); a pread
// with `readsNothing` gives 0 bytes. Every pread gives at most `mostPerRead`
// bytes. With `size` set, fstat reports that length and pread serves a
// file of that length, `pattern` over and over.
struct Script {
    Call call = Call::Open;
    int nth = 0; // 0: no fault
    int error = 0;
    int times = 1;
    bool readsNothing = false;
    std::size_t mostPerRead = std::numeric_limits<std::size_t>::max();
    std::int64_t size = -1;
    std::string pattern;
    mode_t type = 0; // with a type, fstat reports the file as of that type
};

Script failing(Call call, int nth, int error, int times = 1) {
    Script s;
    s.call = call;
    s.nth = nth;
    s.error = error;
    s.times = times;
    return s;
}

Script readingNothing(int nth) {
    Script s;
    s.call = Call::Pread;
    s.nth = nth;
    s.readsNothing = true;
    return s;
}

Script readingAtMost(std::size_t bytes, Script s = {}) {
    s.mostPerRead = bytes;
    return s;
}

Script ofLength(std::int64_t size, std::string pattern) {
    Script s;
    s.size = size;
    s.pattern = std::move(pattern);
    return s;
}

Script ofType(mode_t type) {
    Script s;
    s.type = type;
    return s;
}

Script script;
int seen[3];
std::int64_t served; // bytes the reads gave
int opened;          // files opened and closed, which must match
int closed;
int faultsLeft;

// Whether this call, the next of kind `call`, is to fail; sets errno if so.
bool failsNow(Call call) {
    const int number = ++seen[static_cast<int>(call)];
    if (script.nth == 0 || script.call != call || number < script.nth || faultsLeft == 0) {
        return false;
    }
    if (script.readsNothing) {
        return true;
    }
    // An interrupted call is made again, and counts as the next one.
    --seen[static_cast<int>(call)];
    --faultsLeft;
    errno = script.error;
    return true;
}

const platform::posix::FileCalls kScripted{
    [](const char* path, int flags) {
        if (failsNow(Call::Open)) {
            return -1;
        }
        const int file = platform::posix::systemFileCalls().open(path, flags);
        opened += file >= 0 ? 1 : 0;
        return file;
    },
    [](int file, struct stat* info) {
        if (failsNow(Call::Fstat)) {
            return -1;
        }
        const int status = platform::posix::systemFileCalls().fstat(file, info);
        if (status == 0 && script.size >= 0) {
            info->st_size = static_cast<off_t>(script.size);
        }
        if (status == 0 && script.type != 0) {
            info->st_mode = (info->st_mode & ~static_cast<mode_t>(S_IFMT)) | script.type;
        }
        return status;
    },
    [](int file, void* into, std::size_t count, off_t offset) -> ssize_t {
        if (failsNow(Call::Pread)) {
            if (script.readsNothing) {
                faultsLeft = 0;
                return 0;
            }
            return -1;
        }
        count = std::min(count, script.mostPerRead);
        if (script.size < 0) {
            const ssize_t got = platform::posix::systemFileCalls().pread(file, into, count, offset);
            served += std::max<ssize_t>(got, 0);
            return got;
        }
        const auto left = static_cast<std::size_t>(std::max<std::int64_t>(script.size - offset, 0));
        count = std::min(count, left);
        auto* bytes = static_cast<char*>(into);
        for (std::size_t i = 0; i < count; ++i) {
            bytes[i] =
                script.pattern[(static_cast<std::size_t>(offset) + i) % script.pattern.size()];
        }
        served += static_cast<std::int64_t>(count);
        return static_cast<ssize_t>(count);
    },
    [](int file) {
        ++closed;
        return platform::posix::systemFileCalls().close(file);
    },
};

// Puts the scripted calls under the entry file for one test.
class ScriptedCalls : public ::testing::Test {
protected:
    void SetUp() override { platform::posix::fileCalls() = kScripted; }
    void TearDown() override {
        platform::posix::fileCalls() = platform::posix::systemFileCalls();
        EXPECT_EQ(opened, closed) << "every file opened is closed, whatever failed";
    }

    static void use(const Script& s) {
        script = s;
        std::fill(std::begin(seen), std::end(seen), 0);
        faultsLeft = s.times;
        served = 0;
        opened = 0;
        closed = 0;
    }
};

const std::string kFile = "One" + kSep + "Two" + kSep;

struct FaultCase : testsupport::NamedCase {
    Script script;
    const char* words; // what the report says; nullptr: no report, the entry shows
};

class EntryFileFaults : public ScriptedCalls, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EntryFileFaults, ReportOrRecover) {
    const FaultCase& c = GetParam();
    testsupport::TempDir dir;
    const auto file = dir.write("tavrel.txt", kFile);
    use(c.script);
    testsupport::FixedDraws draws({0.1f}); // starts in "One", shows "Two"
    std::u16string shown;
    const std::string message =
        testsupport::failureMessageOf([&] { shown = PickRandomEntry(dir.path(), draws); });
    if (c.words == nullptr) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(shown, u"\nTwo\n \n");
    } else {
        EXPECT_EQ(shown, u"") << "nothing is shown";
        EXPECT_NE(message.find("\u201c" + file.string() + "\u201d"), std::string::npos) << message;
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EntryFileFaults,
    ::testing::Values(
        FaultCase{{"OpenFails"},
                  failing(Call::Open, 1, EIO),
                  "it could not be opened: input/output error"},
        FaultCase{{"OpenDenied"},
                  failing(Call::Open, 1, EACCES),
                  "permission denied. Make the file readable for your user"},
        FaultCase{{"OpenInterrupted"}, failing(Call::Open, 1, EINTR, 3), nullptr},
        FaultCase{{"FstatFails"},
                  failing(Call::Fstat, 1, EIO),
                  "it could not be examined: input/output error"},
        FaultCase{{"FstatInterrupted"}, failing(Call::Fstat, 1, EINTR, 2), nullptr},
        FaultCase{{"LengthFails"},
                  failing(Call::Fstat, 2, EOVERFLOW),
                  "its length could not be read: value too large for defined data type"},
        FaultCase{{"LengthInterrupted"}, failing(Call::Fstat, 2, EINTR, 2), nullptr},
        FaultCase{{"FirstReadFails"},
                  failing(Call::Pread, 1, EIO),
                  "it could not be read: input/output error"},
        FaultCase{{"LaterReadFails"},
                  readingAtMost(4, failing(Call::Pread, 3, EISDIR)),
                  "it could not be read: is a directory"},
        FaultCase{{"ReadInterrupted"}, failing(Call::Pread, 1, EINTR, 4), nullptr},
        // Interrupted again and again: given up, not tried for ever.
        FaultCase{{"OpenInterruptedEveryTime"},
                  failing(Call::Open, 1, EINTR, 100000),
                  "it could not be opened: interrupted system call"},
        FaultCase{{"ReadInterruptedEveryTime"},
                  failing(Call::Pread, 1, EINTR, 100000),
                  "it could not be read: interrupted system call"},
        FaultCase{
            {"ReadGivesNothing"}, readingNothing(1), "it became shorter while it was being read"},
        FaultCase{{"LaterReadGivesNothing"},
                  readingAtMost(4, readingNothing(3)),
                  "it became shorter while it was being read"},
        // Kinds of file that no open of a path gives on Linux (a socket
        // refuses to open), or that need a device of their own.
        FaultCase{{"Socket"}, ofType(S_IFSOCK), "it is a socket, not a text file"},
        FaultCase{{"BlockDevice"}, ofType(S_IFBLK), "it is a device, not a text file"},
        FaultCase{{"SymbolicLinkItself"}, ofType(S_IFLNK), "it is not an ordinary file"},
        FaultCase{{"ByteAtATime"}, readingAtMost(1), nullptr},
        FaultCase{{"ThreeBytesAtATime"}, readingAtMost(3), nullptr}),
    testsupport::caseName);

// The largest length a 32-bit position reaches is read; one byte more is
// refused before anything is read. The file's bytes are the pattern's.
TEST_F(ScriptedCalls, LengthLimitWithAFakeLength) {
    testsupport::TempDir dir;
    const auto file = dir.write("tavrel.txt", "x");
    const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    const std::string pattern = "Entry" + kSep; // 10 bytes a period

    use(ofLength(largest, pattern));
    testsupport::FixedDraws nearTheEnd({0.99999994f});
    EXPECT_EQ(PickRandomEntry(dir.path(), nearTheEnd), u"\nEntry\n \n");
    EXPECT_EQ(seen[static_cast<int>(Call::Pread)], 2)
        << "the encoding check at the start, then one read at the draw to the end";

    use(ofLength(largest + 1, pattern));
    testsupport::FixedDraws draws({0.5f});
    const std::string message =
        testsupport::failureMessageOf([&] { PickRandomEntry(dir.path(), draws); });
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(
        message.find("it is too large (2,147,483,648 bytes; at most 2,147,483,647 can be read)"),
        std::string::npos)
        << message;
    EXPECT_EQ(seen[static_cast<int>(Call::Pread)], 0) << "nothing is read of a file too large";
}

// A file that is one entry, with the draw at its start: the scan from the
// draw reads to the end and finds nothing; the first entry's end is then
// looked for only as far as the draw, so the file is read once, not twice.
TEST_F(ScriptedCalls, SingleEntryIsReadOnce) {
    testsupport::TempDir dir;
    dir.write("tavrel.txt", "x");
    const std::int64_t size = std::int64_t{16} << 20;
    for (const float draw : {0.0f, 0.5f, 0.99f}) {
        use(ofLength(size, "no separator here\r\n"));
        testsupport::FixedDraws draws({draw});
        const std::u16string shown = PickRandomEntry(dir.path(), draws);
        EXPECT_TRUE(shown.starts_with(u"\nno separator here\n")) << draw;
        // The file once, and at most a few buffers more: the encoding check,
        // the entry's first 100,000 bytes to show, one read past the draw.
        EXPECT_LE(served, size + (std::int64_t{1} << 20)) << "draw " << draw;
        EXPECT_GE(served, size) << "draw " << draw;
        // In blocks that grow while the reads run on: a 16 MiB scan takes
        // some seventy reads of up to 256 KiB, not four thousand of 4 KiB.
        EXPECT_LE(seen[static_cast<int>(Call::Pread)], 100) << "draw " << draw;
    }
}

} // namespace
