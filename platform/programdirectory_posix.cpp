// SPDX-License-Identifier: MIT
#include "failure.h"
#include "posixerror.h"
#include "programdirectory.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace platform {

// Finds the program's folder through the kernel's link to the running executable, and changes into
// a given folder. Both report failure by throwing Failure with words for the user.
std::filesystem::path executableDirectory() {
    std::error_code error;
    // The kernel's link already has every symbolic link on the way resolved.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw Failure("Cannot find the folder that holds the program (" + error.message() +
                      "), so its entry file cannot be found either.");
    }
    return executable.parent_path();
}

void makeCurrentDirectory(const std::filesystem::path& directory) {
    if (::chdir(directory.c_str()) != 0) {
        // Saved first, as building the message may change errno.
        const int error = errno;
        // Other errors, such as ENOTDIR for a file in the folder's place, are told in the system's
        // words.
        throw Failure(folderProblem(directory,
                                    error == EACCES   ? FolderError::Denied
                                    : error == ENOENT ? FolderError::Gone
                                                      : FolderError::Other,
                                    posix::systemReason(error)));
    }
}

} // namespace platform
