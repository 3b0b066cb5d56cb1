// SPDX-License-Identifier: MIT
#include "startlimits.h"

#include <atomic>
#include <cstring>
#include <windows.h>

namespace platform {

namespace {

constexpr char kCloseSomePrograms[] =
    "There is not enough memory to show an entry. Close some programs and start Merivane again.";

std::atomic<bool> g_outOfMemoryWritten{false};

} // namespace

// Windows sets no limits of this kind on a program.
std::string checkStartLimits() {
    return {};
}

const char* outOfMemoryWords() {
    return kCloseSomePrograms;
}

bool writeOutOfMemoryLine() {
    if (g_outOfMemoryWritten.exchange(true)) {
        return false;
    }
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        return true;
    }
    // The bytes as they are: the words are plain ASCII.
    DWORD written = 0;
    constexpr char kName[] = "merivane: ";
    WriteFile(error, kName, sizeof kName - 1, &written, nullptr);
    WriteFile(error, kCloseSomePrograms, sizeof kCloseSomePrograms - 1, &written, nullptr);
    WriteFile(error, "\r\n", 2, &written, nullptr);
    return true;
}

} // namespace platform
