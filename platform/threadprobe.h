// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Whether the system has room for the threads that Qt starts as the first
// window is made, tried with `count` threads that do nothing, all alive at
// once. Qt's link to the desktop's accessibility bus waits for ever on a
// thread of its own that could not start (seen with little address space,
// `ulimit -v`), so the program asks before it makes its first window.
bool canStartThreads(int count);

} // namespace platform
