// SPDX-License-Identifier: MIT
#include "failure.h"
#include "programdirectory.h"
#include "winerror.h"

#include <direct.h>
#include <string>
#include <windows.h>

namespace platform {

std::filesystem::path executableDirectory() {
    // The path may be longer than MAX_PATH: grow the buffer until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw Failure("Cannot find the folder that holds the program (" +
                          win32::systemReason(GetLastError()) +
                          "), so its entry file cannot be found either.");
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

void makeCurrentDirectory(const std::filesystem::path& directory) {
    const auto fail = [&](DWORD error) {
        throw Failure(folderProblem(directory,
                                    error == ERROR_ACCESS_DENIED ? FolderError::Denied
                                    : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND
                                        ? FolderError::Gone
                                        : FolderError::Other,
                                    win32::systemReason(error)));
    };
    // First the drive, then the folder on it, as the system keeps a current
    // folder for each drive.
    const std::wstring name = directory.wstring();
    if (name.size() >= 2 && name[1] == L':') {
        const std::wstring drive = name.substr(0, 2);
        if (_wchdir(drive.c_str()) != 0) {
            fail(GetLastError());
        }
    }
    if (_wchdir(name.c_str()) != 0) {
        fail(GetLastError());
    }
}

} // namespace platform
