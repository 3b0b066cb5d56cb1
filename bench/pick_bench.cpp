// SPDX-License-Identifier: MIT
// Cost of one pick, against the entry file's size, and the scan's throughput
// beside a plain buffered read. Files are generated once into a temporary
// folder and removed at the end.
#include "benchfolder.h"
#include "platform/entryfile.h"
#include "platform/randomsource.h"
#include "selection/findnextentry.h"
#include "selection/pickrandomentry.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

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
// system may keep the one in single pages and the other in large blocks,
// which views of the file in place map much faster.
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

// Arguments: the file's size, whether it was written in one write, and
// whether the scan may view it in place (1) or only copies it (0).
void BM_ScanWholeFile(benchmark::State& state) {
    const auto path = singleEntryFile(state.range(0), state.range(1) != 0);
    platform::ReadSizes sizes;
    if (state.range(2) == 0) {
        sizes.viewStep = 0;
    }
    for (auto _ : state) {
        platform::EntryFile file(path, sizes);
        benchmark::DoNotOptimize(FindNextEntry(file, 1));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Copies from a start `range(0)` bytes into a page: the copy is as fast from
// the last bytes of a page as from its first.
constexpr std::int64_t kCopiedBytes = std::int64_t{64} * 1000 * 1000;

void BM_ScanCopiedFromAPlaceInAPage(benchmark::State& state) {
    const auto path = singleEntryFile(kCopiedBytes);
    platform::ReadSizes sizes;
    sizes.viewStep = 0;
    for (auto _ : state) {
        platform::EntryFile file(path, sizes);
        benchmark::DoNotOptimize(
            FindNextEntry(file, static_cast<std::int32_t>(1 + state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * (kCopiedBytes - state.range(0)));
}

// Into a page-aligned buffer, as the program's own reads go: here the system
// copies into an unaligned one some three times slower, which would make a
// floor too easy to reach.
void BM_PlainBufferedRead(benchmark::State& state) {
    const auto path = singleEntryFile(state.range(0), state.range(1) != 0);
    constexpr std::size_t kSize = std::size_t{64} * 1024;
    const std::unique_ptr<char, void (*)(char*)> buffer(
        static_cast<char*>(::operator new (kSize, std::align_val_t{4096})),
        [](char* p) { ::operator delete (p, std::align_val_t{4096}); });
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::size_t sum = 0;
        std::size_t got = 0;
        while ((got = std::fread(buffer.get(), 1, kSize, f)) > 0) {
            sum += static_cast<unsigned char>(buffer.get()[got - 1]);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr std::int64_t kKB = 1000;
constexpr std::int64_t kMB = std::int64_t{1000} * 1000;

BENCHMARK(BM_PickRandomEntry)->Arg(1 * kKB)->Arg(1 * kMB)->Arg(64 * kMB)->Arg(256 * kMB);
BENCHMARK(BM_ScanWholeFile)
    ->Args({64 * kMB, 0, 1})
    ->Args({64 * kMB, 0, 0})
    ->Args({64 * kMB, 1, 1})
    ->Args({64 * kMB, 1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBufferedRead)
    ->Args({64 * kMB, 0})
    ->Args({64 * kMB, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCopiedFromAPlaceInAPage)->Arg(0)->Arg(4095)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
