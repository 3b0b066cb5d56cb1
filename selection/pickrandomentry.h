#pragma once

#include "platform/entryfile.h"
#include "platform/randomsource.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The entry file's fixed name, looked for in the program's folder.
inline constexpr char kEntryFileName[] = "tavrel.txt";

// Makes `programDirectory` the current directory (it stays so), opens the entry
// file there and gives PickEntryFrom's text. Failures throw platform::Failure.
std::string PickRandomEntry(const std::filesystem::path& programDirectory,
                            platform::RandomSource& random);

// Where the scan begins for a draw in [0, 1) on a file of `length` bytes:
// 1 to length, or 1 for an empty file.
std::int32_t StartPosition(float draw, std::int32_t length);

// Picks an entry of the open `file` with one draw of `random`: CR LF followed
// by the chosen entry's bytes and its closing separator, when it has one.
std::string PickEntryFrom(platform::EntryFile& file, platform::RandomSource& random);
