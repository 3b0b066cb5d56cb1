#pragma once

#include <filesystem>

namespace platform {

// The folder that holds the running executable, with symbolic links resolved,
// so that a link to the program elsewhere still finds the files beside it.
std::filesystem::path ExecutableDirectory();

// Makes `directory` the current directory; relative names resolve in it after.
void MakeCurrentDirectory(const std::filesystem::path& directory);

} // namespace platform
