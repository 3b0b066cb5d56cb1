// SPDX-License-Identifier: MIT
#include "startlimits.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <windows.h>

namespace platform {

namespace {

constexpr char kCloseSomePrograms[] =
    "There is not enough memory to show an entry. Close some programs and start Merivane again.";

std::atomic<bool> g_outOfMemoryWritten{false};

// The bytes as they are: the words are plain ASCII.
void writeLine(const char* words) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    constexpr char kName[] = "merivane: ";
    WriteFile(error, kName, sizeof kName - 1, &written, nullptr);
    WriteFile(error, words, static_cast<DWORD>(std::strlen(words)), &written, nullptr);
    WriteFile(error, "\r\n", 2, &written, nullptr);
}

} // namespace

// Windows has no limits of this kind for a program to meet.
std::string prepareForStartLimits() {
    return {};
}

const char* memoryLimitNote() {
    return "";
}

const char* outOfMemoryWords() {
    return kCloseSomePrograms;
}

bool writeOutOfMemoryLine() {
    if (g_outOfMemoryWritten.exchange(true)) {
        return false;
    }
    writeLine(kCloseSomePrograms);
    return true;
}

void endForThreadThatCouldNotStart() {
    writeLine("Merivane cannot start the threads it needs: the system refused one. Close some "
              "programs and start Merivane again.");
    std::_Exit(1);
}

} // namespace platform
