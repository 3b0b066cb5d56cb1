#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

// A word-for-word transcription of the scan and the pick, over bytes in memory,
// kept deliberately naive (the accumulated text is searched in full after every
// byte) so that the real, faster code can be checked against it. An empty
// optional stands for a read past the end of the file.
std::optional<std::int32_t> LiteralFindNextEntry(const std::string& file, std::int32_t start);

// The pick with a given draw, including the program's two mends: a chosen
// entry that is the file's last byte runs to the end, and an empty file gives
// no text (empty optional) rather than a read failure.
std::optional<std::string> LiteralPick(const std::string& file, float draw);

} // namespace testsupport
