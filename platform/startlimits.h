// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What the system's limits leave the program as it starts (one implementation
// a system: startlimits_posix.cpp, startlimits_windows.cpp). Qt waits for
// ever for a thread of its own that could not start (its D-Bus link, its
// X11 event reader, its painting threads), so the program ends instead, with
// the limit that stopped it named.

namespace platform {

// Call first thing, before anything of Qt starts. Where a limit leaves too
// few file handles for Qt to start at all, gives the words for the user, and
// the program should end with them; otherwise an empty string. Where the
// address space or the data segment is limited (ulimit -v, -d), threads then
// start with a small stack and memory is kept in one pool, so that Qt's
// threads fit where their usual reservations would not. Costs a few system
// calls, and nothing more where no such limit is set.
std::string prepareForStartLimits();

// For a thread that could not start: writes the words for the user, a line
// on standard error naming the limit met (memory, or the number of
// processes), and ends the program with status 1. Allocates nothing where
// memory ran out. Safe from any thread.
[[noreturn]] void endForThreadThatCouldNotStart();

// Writes the words for memory that ran out, a line on standard error, without
// allocating anything; gives whether it wrote them now (false where they
// were written already).
bool writeOutOfMemoryLine();

// The same words, for a message box where one can still be shown.
const char* outOfMemoryWords();

// Where memory is limited, a sentence that says so, to follow words on a
// failure that the limit may have caused ("The address space is limited
// ..."); otherwise an empty string.
const char* memoryLimitNote();

// Makes an allocation that fails where nothing catches it (inside Qt, say)
// end the program with those words and status 1 rather than an abort.
void endUncaughtOutOfMemoryInWords();

} // namespace platform
