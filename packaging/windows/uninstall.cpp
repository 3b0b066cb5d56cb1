// SPDX-License-Identifier: MIT
// Uninstall.exe, which Apps & features and deployment tools run: it starts the
// uninstaller's pages and work (remove.exe beside it, hidden), waits for them,
// and returns their status, 0 only once everything is gone. The remover
// cannot take itself away (Windows keeps a running program's file), nor would
// an uninstaller that copies itself elsewhere and returns at once tell the
// truth; so this program, once the remover has ended, deletes it and then
// moves its own file out of the folder, which Windows allows for a running
// program, into the temporary folder. It loads nothing from the folder it
// empties (linked statically).
#include <cwchar>
#include <windows.h>

namespace {

constexpr DWORD pathSize = 32768;

// The command line after the program's own name, as the remover should get it.
const wchar_t* arguments() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        line = std::wcschr(line + 1, L'"');
        line = line ? line + 1 : L"";
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    return line;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    static wchar_t self[pathSize];
    static wchar_t folder[pathSize];
    static wchar_t remover[pathSize];
    static wchar_t command[pathSize];
    const DWORD length = GetModuleFileNameW(nullptr, self, pathSize);
    if (length == 0 || length >= pathSize) {
        return 2;
    }
    std::wcscpy(folder, self);
    wchar_t* slash = std::wcsrchr(folder, L'\\');
    if (slash == nullptr) {
        return 2;
    }
    *slash = L'\0';
    std::swprintf(remover, pathSize, L"%ls\\remove.exe", folder);
    std::swprintf(command, pathSize, L"\"%ls\"%ls", remover, arguments());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(remover, command, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process)) {
        MessageBoxW(nullptr, L"Merivane's uninstaller (remove.exe) is missing from its folder.",
                    L"Merivane Uninstall", MB_OK | MB_ICONSTOP);
        return 2;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 2;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (status != 0) {
        return static_cast<int>(status);
    }

    DeleteFileW(remover);
    // Out of the folder, under a name of its own, and gone at the next start
    // of Windows where the user may ask for that.
    static wchar_t temporary[pathSize];
    static wchar_t moved[pathSize];
    if (GetTempPathW(pathSize, temporary) != 0 &&
        GetTempFileNameW(temporary, L"mvu", 0, moved) != 0 &&
        MoveFileExW(self, moved, MOVEFILE_REPLACE_EXISTING)) {
        MoveFileExW(moved, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    } else {
        MoveFileExW(self, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    }
    // Kept while it holds the user's tavrel.txt.
    RemoveDirectoryW(folder);
    return 0;
}
