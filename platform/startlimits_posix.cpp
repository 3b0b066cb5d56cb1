// SPDX-License-Identifier: MIT
#include "failure.h"
#include "startlimits.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// What the program needs to show its window, with a margin, as measured
// (docs/desktop.md gives the figures and how they were taken):
// - address space: with room to spare the program reserves up to 594 MB as
//   its window shows on 15 processors (the C library keeps a 64 MiB pool for
//   each thread that allocates, and each thread has its stack), fewer
//   processors less; with less room its threads may fail to start, and Qt
//   then hangs or aborts, as seen up to 400 MB, or its window maps black or
//   with wrong labels;
constexpr rlim_t kAddressSpaceNeeded = rlim_t{1024} * 1024 * 1024;
// - file handles: at most 15 open as the window shows (Wayland with the
//   accessibility bus), and the entry file;
constexpr rlim_t kFileHandlesNeeded = 24;
// - processes: the program's threads, at most 7 as its window shows;
constexpr rlim_t kThreadsNeeded = 16;
// - stack: fontconfig's parse of its configuration overflows 96 KiB, and
//   128 KiB is enough.
constexpr rlim_t kStackNeeded = rlim_t{512} * 1024;

constexpr char kCloseSomePrograms[] =
    "There is not enough memory to show an entry. Close some programs and start Merivane again.";

std::atomic<bool> g_outOfMemoryWritten{false};

void writeAll(const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::string number(rlim_t value) {
    return groupedNumber(static_cast<std::int64_t>(value));
}

// How many file handles this process has open: the entries of /proc/self/fd
// but the one that lists them; where that cannot be read, counted below
// `limit` one by one.
rlim_t handlesOpen(rlim_t limit) {
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        rlim_t open = 0;
        while (const dirent* entry = ::readdir(folder)) {
            if (entry->d_name[0] != '.') {
                ++open;
            }
        }
        ::closedir(folder);
        return open > 0 ? open - 1 : 0;
    }
    rlim_t open = 0;
    for (rlim_t fd = 0; fd < limit && fd < 65536; ++fd) {
        if (::fcntl(static_cast<int>(fd), F_GETFD) != -1) {
            ++open;
        }
    }
    return open;
}

// The limit of `resource` in force, or RLIM_INFINITY where none is set.
rlim_t limitOf(int resource) {
    rlimit limit{};
    return ::getrlimit(resource, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
}

bool below(rlim_t limit, rlim_t needed) {
    return limit != RLIM_INFINITY && limit < needed;
}

} // namespace

std::string checkStartLimits() {
    constexpr char kAgain[] = " Raise that limit and start Merivane again.";
    struct Memory {
        int resource;
        const char* name;
        const char* option;
    };
    for (const Memory memory : {Memory{RLIMIT_AS, "address space", "ulimit -v"},
                                Memory{RLIMIT_DATA, "data segment", "ulimit -d"}}) {
        if (const rlim_t limit = limitOf(memory.resource); below(limit, kAddressSpaceNeeded)) {
            return std::string("There is not enough memory to show an entry: the ") + memory.name +
                   " is limited to " + number(limit / 1024) + " KB (" + memory.option +
                   "), and Merivane needs " + number(kAddressSpaceNeeded / 1024) + " KB." + kAgain;
        }
    }
    if (const rlim_t limit = limitOf(RLIMIT_NOFILE); limit != RLIM_INFINITY) {
        const rlim_t open = handlesOpen(limit);
        if (open >= limit || limit - open < kFileHandlesNeeded) {
            return "Merivane cannot start: it may have only " + number(limit) +
                   " files open at once (ulimit -n), " + number(open) +
                   " of them taken already, and needs " + number(kFileHandlesNeeded) +
                   " more to show its window." + kAgain;
        }
    }
    if (const rlim_t limit = limitOf(RLIMIT_NPROC); below(limit, kThreadsNeeded)) {
        return "Merivane cannot start the threads it needs: your user may run only " +
               number(limit) + " processes (ulimit -u), and Merivane needs " +
               number(kThreadsNeeded) + "." + kAgain;
    }
    if (const rlim_t limit = limitOf(RLIMIT_STACK); below(limit, kStackNeeded)) {
        return "Merivane cannot start: its stack is limited to " + number(limit / 1024) +
               " KB (ulimit -s), and it needs " + number(kStackNeeded / 1024) + " KB." + kAgain;
    }
    return {};
}

const char* outOfMemoryWords() {
    return kCloseSomePrograms;
}

bool writeOutOfMemoryLine() {
    if (g_outOfMemoryWritten.exchange(true)) {
        return false;
    }
    constexpr char kName[] = "merivane: ";
    writeAll(kName, sizeof kName - 1);
    writeAll(kCloseSomePrograms, sizeof kCloseSomePrograms - 1);
    writeAll("\n", 1);
    return true;
}

} // namespace platform
