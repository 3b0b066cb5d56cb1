// SPDX-License-Identifier: MIT
#include "nativefile.h"
#include "posixfilecalls.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

// The initialisers fill FileCalls by position, so their order must follow the struct's fields. The
// C library's open is variadic and does not fit the two-argument pointer, hence the lambda around
// it; a lambda that captures nothing converts to a plain function pointer.
FileCalls systemFileCalls() {
    return {
        [](const char* path, int flags) { return ::open(path, flags); },
        ::fstat,
        ::pread,
        ::close,
        [](int file, std::size_t count, off_t offset) -> const char* {
            void* view = ::mmap(nullptr, count, PROT_READ, MAP_PRIVATE, file, offset);
            // mmap reports failure as MAP_FAILED, which is not null, so it is turned into the
            // nullptr that viewAt() tests for.
            return view == MAP_FAILED ? nullptr : static_cast<const char*>(view);
        },
        []() -> long {
            // Minor and major faults are added together. Where RUSAGE_THREAD is missing, the count
            // covers the whole process, not the calling thread alone.
            struct rusage usage {};
#if defined(RUSAGE_THREAD)
            ::getrusage(RUSAGE_THREAD, &usage);
#else
            ::getrusage(RUSAGE_SELF, &usage);
#endif
            return usage.ru_minflt + usage.ru_majflt;
        },
    };
}

// Made on first use and handed out by reference, so a pointer replaced here takes effect from the
// next call through it.
FileCalls& fileCalls() {
    static FileCalls calls = systemFileCalls();
    return calls;
}

} // namespace platform::posix

namespace platform::native {

namespace {

std::string systemReason(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        // The reason follows a colon in the message, so it starts in lower case. The cast matters
        // because tolower is undefined for negative char values.
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not an ordinary file";
}

// Interrupted calls are made again: a signal is no fault of the file.
template <typename Call> auto retried(Call call) {
    // Works for calls that return a negative value and set errno. After any other failure errno is
    // left as the call set it, for the caller to put into words.
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

// A file that shrinks under a view gives a bus error where the view reads the
// bytes it lost. The handler puts zeros in their place, so that the scan
// goes on to its end, and the next read reports the loss in words; a bus
// error anywhere else is left to what would have handled it.
std::atomic<const char*> viewStart{nullptr};
std::atomic<std::size_t> viewSize{0};
std::atomic<bool> viewLost{false};
// Set by guardViews() before the handler is installed, so the handler never divides by zero.
std::size_t pageSize = 0;
struct sigaction previousBusAction {};

// Returning from here runs the faulting read again, now on zero pages. They replace everything
// from the start of the faulting page to the end of the view, and earlier pages keep the file's
// bytes. With 4096-byte pages and a view of 10000 bytes, a fault at byte 5000 maps zeros from byte
// 4096 on, for the remaining 5904 bytes.
void onBusError(int number, siginfo_t* info, void* context) {
    const char* start = viewStart.load();
    const std::size_t size = viewSize.load();
    const auto* at = static_cast<const char*>(info->si_addr);
    // A positive si_code means the kernel raised the signal for a real fault; for one sent by
    // raise or kill, si_addr holds no fault address.
    if (info->si_code > 0 && start != nullptr && at >= start && at < start + size) {
        const char* from = start + static_cast<std::size_t>(at - start) / pageSize * pageSize;
        void* zeros = ::mmap(const_cast<char*>(from), static_cast<std::size_t>(start + size - from),
                             PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            viewLost = true;
            return;
        }
    }
    // SA_SIGINFO tells which of the two handler forms was registered, and so which member may be
    // called.
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 &&
        previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(number, info, context);
        return;
    }
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(number);
        return;
    }
    // An earlier setting of "ignore" ends up here as well as the default.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGBUS, &fallback, nullptr);
    ::raise(SIGBUS); // delivered, and the process ended, as the handler returns
}

// Must run only once: a second run would save onBusError as its own predecessor, and a bus error
// outside the view would then call itself without end.
bool guardViews() {
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) {
        return false;
    }
    pageSize = static_cast<std::size_t>(page);
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
}

} // namespace

Handle openForReading(const std::filesystem::path& name, std::int64_t& length,
                      std::string& problem) {
    // Non-blocking, so that a named pipe in the file's place cannot hang the
    // start; the flag has no effect on the regular files that are accepted.
    const posix::FileCalls& calls = posix::fileCalls();
    const int fd = retried(
        [&] { return calls.open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int error = errno;
        if (error == ENOENT) {
            problem = "it does not exist. Put a text file named \u201c" + name.filename().string() +
                      "\u201d, holding the entries to show, beside the program";
        } else if (error == EACCES) {
            problem = "permission denied. Make the file readable for your user";
        } else {
            problem = "it could not be opened: " + systemReason(error);
        }
        return kNoHandle;
    }
    struct stat info {};
    // Examines the open descriptor, not the name, so the answer is about the very file that will
    // be read, even if the name has since been given to another.
    if (retried([&] { return calls.fstat(fd, &info); }) != 0) {
        problem = "it could not be examined: " + systemReason(errno);
        calls.close(fd);
        return kNoHandle;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = std::string("it is ") + kindOf(info.st_mode) +
                  ", not a text file. Put an ordinary text file of that name there";
        calls.close(fd);
        return kNoHandle;
    }
    // Written only on success; every failure above leaves the caller's value alone.
    length = info.st_size;
    return fd;
}

std::int64_t lengthOf(Handle file, std::string& problem) {
    struct stat info {};
    if (retried([&] { return posix::fileCalls().fstat(static_cast<int>(file), &info); }) != 0) {
        problem = "its length could not be read: " + systemReason(errno);
        return -1;
    }
    return info.st_size;
}

// pread leaves the descriptor's own position alone, so each call stands by itself. A short read is
// returned as it is, and the caller has to ask again for the rest.
std::int64_t readAt(Handle file, char* into, std::size_t count, std::int64_t offset,
                    std::string& problem) {
    const ssize_t got = retried([&] {
        return posix::fileCalls().pread(static_cast<int>(file), into, count,
                                        static_cast<off_t>(offset));
    });
    if (got < 0) {
        problem = "it could not be read: " + systemReason(errno);
        return -1;
    }
    return got;
}

void close(Handle file) {
    posix::fileCalls().close(static_cast<int>(file));
}

const char* viewAt(Handle file, std::int64_t offset, std::size_t count) {
    const posix::FileCalls& calls = posix::fileCalls();
    // A start that is not null means a view is still out; the handler can guard only one.
    if (calls.map == nullptr || count == 0 || viewStart.load() != nullptr) {
        return nullptr;
    }
    static const bool guarded = guardViews();
    if (!guarded) {
        return nullptr;
    }
    const char* view = calls.map(static_cast<int>(file), count, static_cast<off_t>(offset));
    if (view != nullptr) {
        // The start is stored last, so the handler never meets a new start with an old size. A
        // loss not yet asked about from an earlier view is forgotten here.
        viewLost = false;
        viewSize = count;
        viewStart = view;
    }
    return view;
}

// The guard is taken down before the unmapping; otherwise a fault in a later mapping at the same
// address would be covered with zeros. The loss flag stays, so it can still be asked for
// afterwards.
void releaseView(const char* view, std::size_t count) {
    viewStart = nullptr;
    viewSize = 0;
    ::munmap(const_cast<char*>(view), count);
}

bool viewLostBytes() {
    return viewLost.exchange(false);
}

std::int64_t pageFaults() {
    const posix::FileCalls& calls = posix::fileCalls();
    return calls.faults == nullptr ? 0 : calls.faults();
}

} // namespace platform::native
