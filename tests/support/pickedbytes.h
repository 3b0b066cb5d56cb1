// SPDX-License-Identifier: MIT
#pragma once

#include "platform/entryfile.h"
#include "platform/randomsource.h"
#include "selection/pickrandomentry.h"

#include <filesystem>
#include <string>

namespace testsupport {

// The pick as bytes, the way the reference pick gives them: CR LF, then the
// chosen entry's bytes as they stand in the file.
inline std::string pickedBytes(platform::EntryFile& file, platform::RandomSource& random) {
    const EntrySpan span = pickEntrySpan(file, random);
    file.seek(span.first);
    return "\r\n" + file.read(static_cast<std::int32_t>(span.size()));
}

inline std::string pickedBytes(const std::filesystem::path& path, platform::RandomSource& random,
                               platform::ReadSizes sizes = {}) {
    platform::EntryFile file(path, sizes);
    return pickedBytes(file, random);
}

} // namespace testsupport
