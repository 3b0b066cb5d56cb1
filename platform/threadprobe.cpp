// SPDX-License-Identifier: MIT
#include "threadprobe.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

bool canStartThreads(int count) {
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    std::vector<std::thread> threads;
    bool started = true;
    try {
        // With the system's default stack, as Qt's own threads have; each
        // waits until all have started, so that their stacks stand together.
        // Real threads, not a mapping of the same size: the C library keeps
        // the stacks of ended threads for the next ones, so Qt's threads find
        // their room still there, where a mapping given back is soon taken by
        // other allocations (seen: a hang at `ulimit -v 185000`).
        for (int i = 0; i < count; ++i) {
            threads.emplace_back([&] {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return done; });
            });
        }
    } catch (const std::system_error&) {
        started = false;
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    released.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return started;
}

} // namespace platform
