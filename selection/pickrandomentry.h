// SPDX-License-Identifier: MIT
#pragma once

#include "entryspan.h"
#include "platform/entryfile.h"
#include "platform/randomsource.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The entry file's fixed name, looked for in the program's folder.
inline constexpr char kEntryFileName[] = "tavrel.txt";

// Makes `programDirectory` the current directory (it stays so), opens the entry
// file there, picks an entry with one draw of `random` and gives the text box's
// text for it (see displayText). Failures throw platform::Failure.
std::u16string PickRandomEntry(const std::filesystem::path& programDirectory,
                               platform::RandomSource& random);

// Where the scan begins for a draw in [0, 1) on a file of `length` bytes:
// 1 to length, or 1 for an empty file.
std::int32_t startPosition(float draw, std::int32_t length);

// Picks an entry of the open `file` with one draw of `random`, reading no more
// of the file than the two scans need.
EntrySpan pickEntrySpan(platform::EntryFile& file, platform::RandomSource& random);
