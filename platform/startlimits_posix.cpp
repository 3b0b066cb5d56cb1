// SPDX-License-Identifier: MIT
#include "failure.h"
#include "startlimits.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// File handles that Qt and the program open as the window shows, at the most
// seen: 15 under Wayland with the accessibility bus (10 under X11), and the
// entry file.
constexpr rlim_t kFileHandlesNeeded = 16;
// Below this limit the handles already open are counted; above it, Qt finds
// its handles whatever a program was given.
constexpr rlim_t kFewFileHandles = 64;
// The stack each thread starts with where memory is limited: what Qt's
// threads have by default on macOS, and ample for theirs here.
constexpr std::size_t kLimitedThreadStack = std::size_t{512} * 1024;

constexpr char kCloseSomePrograms[] =
    "There is not enough memory to show an entry. Close some programs and start Merivane again.";

// The words for memory that ran out, and for a program stopped short under
// a limit: made while there is memory, written when there is none.
char g_outOfMemory[256] = {};
char g_fault[320] = {};
char g_limitNote[256] = {};
std::atomic<bool> g_outOfMemoryWritten{false};
// Where a fault's words are written from: a fault may come with no room left.
alignas(16) char g_faultStack[std::size_t{64} * 1024];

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

void writeLine(const char* words) {
    constexpr char kName[] = "merivane: ";
    writeAll(kName, sizeof kName - 1);
    writeAll(words, std::strlen(words));
    writeAll("\n", 1);
}

bool limited(const rlimit& limit) {
    return limit.rlim_cur != RLIM_INFINITY;
}

std::string kilobytes(rlim_t bytes) {
    return groupedNumber(static_cast<std::int64_t>(bytes / 1024)) + " KB";
}

// How many of the file handles below `limit` are taken.
rlim_t handlesTaken(rlim_t limit) {
    rlim_t taken = 0;
    for (rlim_t fd = 0; fd < limit; ++fd) {
        if (::fcntl(static_cast<int>(fd), F_GETFD) != -1) {
            ++taken;
        }
    }
    return taken;
}

// The tasks limit of this process's control group, or of the nearest group
// above it that has one, where that limit is reached; otherwise 0 (cgroup v2).
long long reachedTaskLimit() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    std::string path;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) == 0) {
            path = line.substr(3);
        }
    }
    if (path.empty()) {
        return 0;
    }
    for (;;) {
        const std::string folder = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
        std::string most;
        std::string current;
        std::ifstream(folder + "/pids.max") >> most;
        std::ifstream(folder + "/pids.current") >> current;
        const long long ceiling = std::strtoll(most.c_str(), nullptr, 10);
        if (ceiling > 0 && std::strtoll(current.c_str(), nullptr, 10) >= ceiling) {
            return ceiling;
        }
        const std::size_t slash = path.rfind('/');
        if (path == "/" || slash == std::string::npos) {
            return 0;
        }
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

void onFault(int /*signal*/) {
    writeLine(g_fault);
    ::_exit(1);
}

void endFaultsInWords() {
    stack_t room{};
    room.ss_sp = g_faultStack;
    room.ss_size = sizeof g_faultStack;
    ::sigaltstack(&room, nullptr);
    struct sigaction action = {};
    action.sa_handler = onFault;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // A fault where Qt did not look whether an allocation failed, or an abort
    // where a library gives up for want of memory (GLib does).
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT}) {
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

std::string prepareForStartLimits() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && limited(files) &&
        files.rlim_cur < kFewFileHandles) {
        const rlim_t taken = handlesTaken(files.rlim_cur);
        if (files.rlim_cur - std::min(taken, files.rlim_cur) < kFileHandlesNeeded) {
            return "Merivane cannot start: it may have only " +
                   groupedNumber(static_cast<std::int64_t>(files.rlim_cur)) +
                   " files open at once (ulimit -n), " +
                   groupedNumber(static_cast<std::int64_t>(taken)) +
                   " of them taken already, and needs " +
                   groupedNumber(static_cast<std::int64_t>(kFileHandlesNeeded)) +
                   " more to show its window. Raise that limit and start Merivane again.";
        }
    }

    rlimit space{};
    rlimit data{};
    const bool spaceLimited = ::getrlimit(RLIMIT_AS, &space) == 0 && limited(space);
    const bool dataLimited = ::getrlimit(RLIMIT_DATA, &data) == 0 && limited(data);
    if (!spaceLimited && !dataLimited) {
        return {};
    }
    // Each thread reserves its stack, 8 MiB by default, and each thread's
    // first allocation a pool of 64 MiB: under a limit, Qt's painting threads
    // alone (one for each processor) would take all the room there is.
#if defined(__GLIBC__)
    pthread_attr_t small;
    if (::pthread_getattr_default_np(&small) == 0) {
        ::pthread_attr_setstacksize(&small, kLimitedThreadStack);
        ::pthread_setattr_default_np(&small);
        ::pthread_attr_destroy(&small);
    }
    ::mallopt(M_ARENA_MAX, 1);
#endif
    const std::string limit =
        spaceLimited ? "address-space limit of " + kilobytes(space.rlim_cur) + " (ulimit -v)"
                     : "data-segment limit of " + kilobytes(data.rlim_cur) + " (ulimit -d)";
    std::snprintf(g_outOfMemory, sizeof g_outOfMemory,
                  "There is not enough memory to show an entry within the %s. Raise that limit "
                  "and start Merivane again.",
                  limit.c_str());
    std::snprintf(g_fault, sizeof g_fault,
                  "Merivane stopped short, most likely for want of memory within the %s. Raise "
                  "that limit and start Merivane again.",
                  limit.c_str());
    std::snprintf(g_limitNote, sizeof g_limitNote,
                  "Memory is held within the %s, which may be too little: raise that limit and "
                  "start Merivane again.",
                  limit.c_str());
    endFaultsInWords();
    return {};
}

const char* memoryLimitNote() {
    return g_limitNote;
}

const char* outOfMemoryWords() {
    return g_outOfMemory[0] != '\0' ? g_outOfMemory : kCloseSomePrograms;
}

bool writeOutOfMemoryLine() {
    if (g_outOfMemoryWritten.exchange(true)) {
        return false;
    }
    writeLine(outOfMemoryWords());
    return true;
}

void endForThreadThatCouldNotStart() {
    // A thread fails to start for want of room for its stack, or because the
    // number of processes is at its limit: room for one more stack tells
    // which.
    std::size_t stack = kLimitedThreadStack;
#if defined(__GLIBC__)
    pthread_attr_t defaults;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        ::pthread_attr_getstacksize(&defaults, &stack);
        ::pthread_attr_destroy(&defaults);
    }
#endif
    void* room = ::mmap(nullptr, stack, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (room == MAP_FAILED) {
        writeOutOfMemoryLine();
        ::_exit(1);
    }
    ::munmap(room, stack);
    std::string limit;
    rlimit processes{};
    if (const long long tasks = reachedTaskLimit(); tasks > 0) {
        limit = "this session may run no more tasks (its limit is " + groupedNumber(tasks) +
                ", pids.max)";
    } else if (::getrlimit(RLIMIT_NPROC, &processes) == 0 && limited(processes)) {
        limit = "your user may run no more processes (the limit is " +
                groupedNumber(static_cast<std::int64_t>(processes.rlim_cur)) + ", ulimit -u)";
    } else {
        limit = "the system refused one";
    }
    writeLine(("Merivane cannot start the threads it needs: " + limit +
               ". Close some programs and start Merivane again.")
                  .c_str());
    ::_exit(1);
}

} // namespace platform
