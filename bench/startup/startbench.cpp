// SPDX-License-Identifier: MIT
// Start-up timing under X: for each run, the time from launching a program to
// the first map of its top-level window and to its first paint (the first
// damage to that window), and its peak resident memory at that moment. An X
// client that listens on the root window, woken by the server's events.
//
//   startbench ROUNDS WARMUP NAME PROGRAM [NAME PROGRAM ...]
//
// Runs the programs in turn, round after round (A B C, B C A, C A B, ...),
// ends each by its process id once painted, and in the same round times one
// plain buffered read of the entry file beside the program, if there is one. Prints medians,
// spread, and per-round ratios of every program to the first, each median
// with its distribution-free 95% confidence interval.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double mapMs = -1;
    double paintMs = -1;
    long peakKb = -1;
    double readMs = -1; // one plain read of the program's entry file
};

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Windows go away with their programs; errors about them are expected.
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// The process id a window says it belongs to, or 0.
long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

Run measure(Display* display, int damageEvent, const std::string& program) {
    Run run;
    XSync(display, True); // drop what earlier runs left
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const double start = nowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "startbench: cannot start %s: %s\n", program.c_str(),
                     std::strerror(errno));
        std::exit(1);
    }
    // Every top-level window is watched from its creation, before it can be
    // mapped or drawn: its own map (which a window manager's frame would hide
    // from the root window) and its first damage once mapped.
    std::vector<std::pair<Window, Damage>> watched;
    Window mapped = 0;
    const double deadline = start + 20000;
    while (run.paintMs < 0 && nowMs() < deadline) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
            event.xcreatewindow.parent == DefaultRootWindow(display)) {
            const Window window = event.xcreatewindow.window;
            XSelectInput(display, window, StructureNotifyMask);
            watched.emplace_back(window, XDamageCreate(display, window, XDamageReportNonEmpty));
            XFlush(display);
        } else if (event.type == MapNotify && mapped == 0 &&
                   std::any_of(watched.begin(), watched.end(),
                               [&](const auto& w) { return w.first == event.xmap.window; }) &&
                   windowPid(display, event.xmap.window) == pid) {
            run.mapMs = nowMs() - start;
            mapped = event.xmap.window;
        } else if (event.type == damageEvent + XDamageNotify && mapped != 0) {
            const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (notify->drawable == mapped) {
                run.paintMs = nowMs() - start;
                run.peakKb = peakResidentKb(pid);
            }
        }
    }
    for (const auto& [window, damage] : watched) {
        XDamageDestroy(display, damage);
    }
    XSync(display, False);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

// The time of one plain sequential read of `path`, as cat reads: 128 KiB at a
// time into a page-aligned buffer (into an unaligned one the system copies
// some three times slower); -1 when there is no such file.
double plainReadMs(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    constexpr std::size_t kSize = std::size_t{128} * 1024;
    static const long page = sysconf(_SC_PAGESIZE);
    // clang-format 14 and 19 space "operator new" differently:
    // clang-format off
    static char* const buffer = static_cast<char*>(::operator new(
        kSize, std::align_val_t{page > 0 ? static_cast<std::size_t>(page) : alignof(max_align_t)}));
    // clang-format on
    const double start = nowMs();
    while (read(fd, buffer, kSize) > 0) {
    }
    const double elapsed = nowMs() - start;
    close(fd);
    return elapsed;
}

std::string entryFileBeside(const std::string& program) {
    const std::size_t slash = program.rfind('/');
    return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) +
           "tavrel.txt";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// The 95% confidence interval of the median of `v`, free of any assumption on
// the distribution: the order statistics k and n + 1 - k, with k the largest
// for which fewer than k of n fair coin flips come up with chance <= 2.5%.
std::pair<double, double> medianInterval(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto n = static_cast<int>(v.size());
    if (n < 6) {
        return {v.empty() ? 0 : v.front(), v.empty() ? 0 : v.back()};
    }
    double below = 0;               // P(fewer than k heads)
    double term = std::pow(0.5, n); // P(exactly k - 1 heads), from k = 1
    int k = 0;
    for (int heads = 0; below + term <= 0.025; ++heads) {
        below += term;
        term = term * (n - heads) / (heads + 1);
        k = heads + 1;
    }
    k = std::max(k, 1);
    return {v[static_cast<std::size_t>(k - 1)], v[static_cast<std::size_t>(n - k)]};
}

std::string interval(const std::vector<double>& v, const char* format) {
    const auto [low, high] = medianInterval(v);
    char text[64];
    std::snprintf(text, sizeof text, format, low, high);
    return text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: startbench ROUNDS WARMUP NAME PROGRAM [NAME PROGRAM ...]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<std::string> names;
    std::vector<std::string> programs;
    for (int i = 3; i + 1 < argc; i += 2) {
        names.emplace_back(argv[i]);
        programs.emplace_back(argv[i + 1]);
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startbench: no X display\n");
        return 1;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startbench: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::vector<std::vector<Run>> runs(programs.size());
    for (int round = -warmup; round < rounds; ++round) {
        // Each round starts one program further on, so that every program
        // runs as often in every place of the round: the program that runs
        // just after another one ends meets the window manager and the X
        // server still tidying up after it.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t p = (i + static_cast<std::size_t>(round + warmup)) % programs.size();
            Run run = measure(display, damageEvent, programs[p]);
            run.readMs = plainReadMs(entryFileBeside(programs[p]));
            if (run.paintMs < 0) {
                std::fprintf(stderr, "startbench: %s showed nothing\n", names[p].c_str());
                return 1;
            }
            if (round >= 0) {
                runs[p].push_back(run);
            }
        }
    }

    std::printf("%-16s %8s %9s %15s %10s %9s %5s\n", "program", "map ms", "paint ms",
                "paint 95% CI", "peak KiB", "read ms", "runs");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> map;
        std::vector<double> paint;
        std::vector<double> peak;
        std::vector<double> reads;
        for (const Run& r : runs[p]) {
            map.push_back(r.mapMs);
            paint.push_back(r.paintMs);
            peak.push_back(static_cast<double>(r.peakKb));
            reads.push_back(r.readMs);
        }
        char read[32] = "-";
        if (median(reads) >= 0) {
            std::snprintf(read, sizeof read, "%.1f", median(reads));
        }
        std::printf("%-16s %8.1f %9.1f %15s %10.0f %9s %5zu\n", names[p].c_str(), median(map),
                    median(paint), interval(paint, "%.1f-%.1f").c_str(), median(peak), read,
                    paint.size());
    }
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> paintRatio;
        std::vector<double> mapRatio;
        for (std::size_t r = 0; r < runs[p].size(); ++r) {
            paintRatio.push_back(runs[p][r].paintMs / runs[0][r].paintMs);
            mapRatio.push_back(runs[p][r].mapMs / runs[0][r].mapMs);
        }
        std::printf("per-round ratio %s / %s: first paint %.3f (95%% CI %s), map %.3f\n",
                    names[p].c_str(), names[0].c_str(), median(paintRatio),
                    interval(paintRatio, "%.3f-%.3f").c_str(), median(mapRatio));
    }
    XCloseDisplay(display);
    return 0;
}
