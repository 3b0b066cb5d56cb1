// SPDX-License-Identifier: MIT
// What every system shares; the rest is in programdirectory_<system>.cpp.
#include "programdirectory.h"

namespace platform {

// Builds the user's sentence from the folder, the kind of failure and the advice that suits it.
// The system's reason is used for Other only; the remaining kinds have their own words.
std::string folderProblem(const std::filesystem::path& directory, FolderError error,
                          const std::string& reason) {
    const std::u8string name = directory.u8string();
    std::string words = "Cannot change to the program's folder \u201c" +
                        std::string(name.begin(), name.end()) + "\u201d, where its entry file is: ";
    switch (error) {
    case FolderError::Denied:
        words += "permission denied. Give your user the right to open that folder, or put the "
                 "program in a folder it may open";
        break;
    case FolderError::Gone:
        words += "it does not exist any more. Start Merivane from where it is now";
        break;
    case FolderError::Other:
        words += reason + ". Put the program in a folder your user may open, and start it again";
        break;
    }
    // The branches leave out the closing full stop, so a new one should too.
    return words + ".";
}

} // namespace platform
