// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folder that holds the running executable, with symbolic links resolved,
// so that a link to the program elsewhere still finds the files beside it.
std::filesystem::path executableDirectory();

// Makes `directory` the current directory; relative names resolve in it after.
void makeCurrentDirectory(const std::filesystem::path& directory);

// The words for a folder the program cannot change to, for the system's
// implementations: what happened, which folder, the system's `reason`, and
// what to do.
enum class FolderError { Denied, Gone, Other };
std::string folderProblem(const std::filesystem::path& directory, FolderError error,
                          const std::string& reason);

} // namespace platform
