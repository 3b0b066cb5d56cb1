// SPDX-License-Identifier: MIT
// Cost of one pick, against the entry file's size, and the scan's throughput
// beside a plain read. Files are generated once into a temporary
// folder and removed at the end.
#include "benchfolder.h"
#include "platform/entryfile.h"
#include "platform/randomsource.h"
#include "selection/findnextentry.h"
#include "selection/pickrandomentry.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// A file of ordinary entries: 30 to 400 bytes of words over CR LF lines.
std::filesystem::path entriesFile(std::int64_t bytes) {
    auto path = benchFolder() / ("entries-" + std::to_string(bytes)) / kEntryFileName;
    std::filesystem::create_directories(path.parent_path());
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> entryLength(30, 400);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string chunk;
    std::ofstream out(path, std::ios::binary);
    std::int64_t written = 0;
    while (written < bytes) {
        chunk.clear();
        const int length = entryLength(engine);
        for (int i = 0; i < length; ++i) {
            chunk += (i % 60 == 59)           ? '\r'
                     : (i % 60 == 0 && i > 0) ? '\n'
                     : (i % 7 == 6)           ? ' '
                                              : char(letter(engine));
        }
        chunk += "\r\n \r\n";
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        written += static_cast<std::int64_t>(chunk.size());
    }
    return path;
}

// One entry, no separator: the scan reads the whole file. Written in the
// stream's 8 KiB pieces, or in one write as an editor saves a file: the
// system may cache the one in single pages and the other in large blocks.
std::filesystem::path singleEntryFile(std::int64_t bytes, bool inOneWrite = false) {
    auto path =
        benchFolder() / ("single-" + std::to_string(bytes) + (inOneWrite ? "-one" : "") + ".txt");
    if (!std::filesystem::exists(path)) {
        const std::string line = std::string(78, 'x') + "\r\n";
        std::ofstream out(path, std::ios::binary);
        if (inOneWrite) {
            std::string all;
            all.reserve(static_cast<std::size_t>(bytes) + 80);
            while (static_cast<std::int64_t>(all.size()) < bytes) {
                all += line;
            }
            out.write(all.data(), static_cast<std::streamsize>(all.size()));
        } else {
            for (std::int64_t done = 0; done < bytes; done += 80) {
                out.write(line.data(), 80);
            }
        }
    }
    return path;
}

std::size_t systemPage() {
    const long page = ::sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : alignof(std::max_align_t);
}

// One plain sequential read of the whole file into a page-aligned buffer, as
// cat reads: the floor a scan is measured against. (Into an unaligned buffer
// this machine copies some three times slower, which would make the floor
// too easy to reach.)
std::size_t plainRead(const std::filesystem::path& path) {
    constexpr std::size_t kSize = std::size_t{128} * 1024;
    static const std::size_t page = systemPage();
    // clang-format 14 and 19 space "operator new" differently:
    // clang-format off
    static char* const buffer = static_cast<char*>(::operator new(kSize, std::align_val_t{page}));
    // clang-format on
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t sum = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, kSize)) > 0) {
        sum += static_cast<unsigned char>(buffer[got - 1]);
    }
    ::close(fd);
    return sum;
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program's whole pick: change to the folder, open tavrel.txt by name,
// draw, scan twice, read the entry, close.
void BM_PickRandomEntry(benchmark::State& state) {
    const auto where = entriesFile(state.range(0)).parent_path();
    platform::ClockSeededRandom random;
    random.seedFromClock();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PickRandomEntry(where, random));
    }
    state.counters["file_MB"] = static_cast<double>(state.range(0)) / 1e6;
}

// The scan of one whole entry, timed, with a plain read of the same file in
// the same iteration, so that both meet the same state of the machine:
// `of_plain_read` is the scan's speed as a share of the read's (at least 0.8
// is the target). Arguments: the file's size, and whether it was written in
// one write.
void BM_ScanWholeFile(benchmark::State& state) {
    const auto path = singleEntryFile(state.range(0), state.range(1) != 0);
    double scanned = 0;
    double read = 0;
    for (auto _ : state) {
        const double scan = secondsOf([&] {
            platform::EntryFile file(path);
            benchmark::DoNotOptimize(FindNextEntry(file, 1));
        });
        state.SetIterationTime(scan);
        scanned += scan;
        read += secondsOf([&] { benchmark::DoNotOptimize(plainRead(path)); });
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["of_plain_read"] = read / scanned;
}

// The same scan with each search kernel the processor has (range(0) indexes
// availableKernels(), plain first): what the vector kernels buy.
void BM_ScanWholeFileWithKernel(benchmark::State& state) {
    const std::vector<SearchKernel> kernels = availableKernels();
    if (static_cast<std::size_t>(state.range(0)) >= kernels.size()) {
        state.SkipWithError("this processor lacks that kernel");
        return;
    }
    const SearchKernel kernel = kernels[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(kernelName(kernel));
    const auto path = singleEntryFile(std::int64_t{64} * 1000 * 1000, true);
    for (auto _ : state) {
        platform::EntryFile file(path);
        benchmark::DoNotOptimize(FindNextEntry(file, 1, kernel));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{64} * 1000 * 1000);
}

// Scans from a start `range(0)` bytes into the file: the reads are as fast
// from the last bytes of a page as from its first.
constexpr std::int64_t kOffsetScanBytes = std::int64_t{64} * 1000 * 1000;

void BM_ScanFromAPlaceInAPage(benchmark::State& state) {
    const auto path = singleEntryFile(kOffsetScanBytes);
    const auto start = static_cast<std::int64_t>(state.range(0) == 0 ? 0 : systemPage() - 1);
    for (auto _ : state) {
        platform::EntryFile file(path);
        benchmark::DoNotOptimize(FindNextEntry(file, static_cast<std::int32_t>(1 + start)));
    }
    state.SetBytesProcessed(state.iterations() * (kOffsetScanBytes - start));
}

constexpr std::int64_t kKB = 1000;
constexpr std::int64_t kMB = std::int64_t{1000} * 1000;

BENCHMARK(BM_PickRandomEntry)->Arg(1 * kKB)->Arg(1 * kMB)->Arg(64 * kMB)->Arg(256 * kMB);
BENCHMARK(BM_ScanWholeFile)
    ->Args({64 * kMB, 0})
    ->Args({64 * kMB, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanWholeFileWithKernel)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
// 0: from a page's first byte; 1: from its last.
BENCHMARK(BM_ScanFromAPlaceInAPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
