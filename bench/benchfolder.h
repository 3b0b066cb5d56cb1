// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A folder of the benchmark's own for the files it writes, made once, with a
// random name so that runs at once on one machine keep apart. The benchmark
// removes it as it ends.
inline const std::filesystem::path& benchFolder() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("merivane-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

// Runs the benchmarks asked for on the command line, then removes the folder.
inline int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(benchFolder(), ignored);
    return 0;
}
