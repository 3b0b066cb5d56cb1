// SPDX-License-Identifier: MIT
#include "winerror.h"

#include <cwctype>
#include <windows.h>

namespace platform::win32 {

std::string utf8Of(const std::filesystem::path& path) {
    // A u8string holds char8_t, which does not convert to std::string, so the bytes are copied
    // over one by one, unchanged.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string systemReason(unsigned long error) {
    wchar_t* words = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in words, hence
    // the cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 alone, as
    // no arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    if (length == 0 || words == nullptr) {
        return "system error " + std::to_string(error);
    }
    std::wstring wide(words, length);
    // The buffer is the caller's to free, and only once wide holds its copy.
    LocalFree(words);
    // The system's sentence ends with a full stop and a line break; the
    // message around it has its own.
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' ||
                             wide.back() == L'.')) {
        wide.pop_back();
    }
    if (!wide.empty()) {
        wide[0] = static_cast<wchar_t>(towlower(wide[0]));
    }
    // This first call only measures; given an explicit length, it counts no terminating null.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

} // namespace platform::win32
