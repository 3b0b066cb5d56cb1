// SPDX-License-Identifier: MIT
#include "threadprobe.h"

#include <system_error>
#include <thread>

#if defined(_WIN32)
#include <condition_variable>
#include <mutex>
#include <vector>
#else
#include <pthread.h>
#include <sys/mman.h>
#endif

namespace platform {

#if defined(_WIN32)
bool canStartThreads(int count) {
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    std::vector<std::thread> threads;
    bool started = true;
    try {
        // With the system's default stack, as Qt's own threads have; each
        // waits until all have started, so that their stacks stand together.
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
#else
namespace {

// Whether one thread starts at all: limits on processes and threads.
bool oneThreadStarts() {
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

} // namespace

bool canStartThreads(int count) {
    // What a new thread takes, as the C library makes it: a stack of the
    // default size with its guard page, mapped as the library maps it. Room
    // for all of them at once is mapped and given back, which answers for
    // the address space and the memory the threads would need in a fraction
    // of the time that starting them takes.
    std::size_t stack = std::size_t{8} << 20;
    std::size_t guard = 4096;
#if defined(__GLIBC__)
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) == 0) {
        pthread_attr_getstacksize(&defaults, &stack);
        pthread_attr_getguardsize(&defaults, &guard);
        pthread_attr_destroy(&defaults);
    }
#endif
    const std::size_t bytes = (stack + guard) * static_cast<std::size_t>(count);
    void* room = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return oneThreadStarts();
}
#endif

} // namespace platform
