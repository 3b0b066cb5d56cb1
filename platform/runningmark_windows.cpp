// SPDX-License-Identifier: MIT
#include "runningmark.h"

#include <windows.h>

namespace platform {

void markRunningForInstallers() {
    // The installer's script looks for this name; the handle stays open for
    // the process's life, and Windows closes it at the end. A failure only
    // leaves the installer to its own check of the program's file.
    static const HANDLE mark = CreateMutexW(nullptr, FALSE, L"Merivane.Running");
    (void)mark;
}

} // namespace platform
