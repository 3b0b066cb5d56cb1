// SPDX-License-Identifier: MIT
#include "nativefile.h"
#include "winerror.h"

#include <windows.h>

namespace platform::native {

namespace {

// Opens, measures and reads the entry file through Win32, carrying the HANDLE between calls as an
// integer. INVALID_HANDLE_VALUE is -1 in that form, the same as kNoHandle. Opening checks what the
// name led to before it gives the handle out, closing it on a refusal; after a success the caller
// must close it.
HANDLE handleOf(Handle file) {
    return reinterpret_cast<HANDLE>(file);
}

// Long paths (more than MAX_PATH characters) open only in the \\?\ form, which
// takes a full path.
std::wstring longForm(const std::filesystem::path& name) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) {
        return name.wstring();
    }
    // The prefix makes Windows take a path literally, so dots and forward slashes must be resolved
    // before it is added.
    std::wstring path = full.lexically_normal().wstring();
    // MAX_PATH (260) counts the closing null, so 259 characters still fit and 260 need the prefix.
    // A path that already starts with two backslashes, such as a network share, stays as it is.
    if (path.size() >= MAX_PATH && path.rfind(L"\\\\", 0) != 0) {
        path = L"\\\\?\\" + path;
    }
    return path;
}

} // namespace

Handle openForReading(const std::filesystem::path& name, std::int64_t& length,
                      std::string& problem) {
    // Backup semantics let a folder open too, so that it can be told apart
    // from a file that cannot be read.
    const HANDLE file = CreateFileW(longForm(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Read at once, since building the message makes calls that may overwrite it.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            problem = "it does not exist. Put a text file named \u201c" +
                      win32::utf8Of(name.filename()) +
                      "\u201d, holding the entries to show, beside the program";
        } else if (error == ERROR_ACCESS_DENIED) {
            problem = "permission denied. Make the file readable for your user";
        } else if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            // Another program holds it open and lets nobody else read it.
            problem = "another program has it open and lets no other program read it. Close "
                      "that program, then start Merivane again";
        } else {
            problem = "it could not be opened: " + win32::systemReason(error);
        }
        return kNoHandle;
    }
    // The type is asked first, because the file information call can fail for a pipe or device and
    // hide the clearer words.
    const DWORD type = GetFileType(file);
    BY_HANDLE_FILE_INFORMATION info{};
    const char* kind = nullptr;
    if (type == FILE_TYPE_PIPE) {
        kind = "a named pipe";
    } else if (type == FILE_TYPE_CHAR) {
        kind = "a device";
    } else if (!GetFileInformationByHandle(file, &info)) {
        problem = "it could not be examined: " + win32::systemReason(GetLastError());
        CloseHandle(file);
        return kNoHandle;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = "a folder";
    }
    if (kind != nullptr) {
        problem = std::string("it is ") + kind +
                  ", not a text file. Put an ordinary text file of that name there";
        CloseHandle(file);
        return kNoHandle;
    }
    // The low half is unsigned, so no sign bits spill into the high half: high 1 and low 5 give
    // 4294967301.
    length = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return reinterpret_cast<Handle>(file);
}

std::int64_t lengthOf(Handle file, std::string& problem) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(file), &size)) {
        problem = "its length could not be read: " + win32::systemReason(GetLastError());
        return -1;
    }
    return size.QuadPart;
}

std::int64_t readAt(Handle file, char* into, std::size_t count, std::int64_t offset,
                    std::string& problem) {
    // The position travels with the call, split in halves: offset 0x100000005 gives OffsetHigh 1
    // and Offset 5.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    // ReadFile takes a 32-bit count; a plain cast would turn 0x100000000 into 0, which reads like
    // the end of the file. A larger request comes back short, and the caller reads on from there.
    const DWORD asked = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    if (!ReadFile(handleOf(file), into, asked, &got, &at)) {
        const DWORD error = GetLastError();
        // With an explicit offset, a read at or past the end fails with this error rather than
        // succeeding with 0 bytes.
        if (error == ERROR_HANDLE_EOF) {
            return 0;
        }
        problem = "it could not be read: " + win32::systemReason(error);
        return -1;
    }
    return got;
}

void close(Handle file) {
    CloseHandle(handleOf(file));
}

std::size_t pageSize() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwPageSize;
}

} // namespace platform::native
