// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The system's limits, checked once as the program starts, before anything of
// Qt (one implementation a system: startlimits_posix.cpp,
// startlimits_windows.cpp). Below what the program was measured to need, Qt
// would hang, crash or draw a window wrong; above it, the program runs as any
// Qt program does, and nothing is watched after.

namespace platform {

// The words for the user where a limit in force leaves the program less
// than it needs to show its window (address space or data segment, file
// handles free, processes, stack), naming the limit and what to do; the
// program should then end with them. Otherwise an empty string.
std::string checkStartLimits();

// Writes the words for memory that ran out, a line on standard error, without
// allocating anything; gives whether it wrote them now (false where they
// were written already).
bool writeOutOfMemoryLine();

// The same words, for a message box where one can still be shown.
const char* outOfMemoryWords();

// Makes an allocation that fails where nothing catches it (inside Qt, say)
// end the program with those words and status 1 rather than an abort.
void endUncaughtOutOfMemoryInWords();

} // namespace platform
