// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace platform {

// The folder that holds the running executable, with symbolic links resolved,
// so that a link to the program elsewhere still finds the files beside it.
std::filesystem::path executableDirectory();

// Makes `directory` the current directory; relative names resolve in it after.
void makeCurrentDirectory(const std::filesystem::path& directory);

} // namespace platform
