// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

// The reference scan: the plain algorithm over bytes in memory, one byte at a
// time, the text read so far searched in full after every byte. Slow on
// purpose, so that the real scan, which reads in blocks, can be checked
// against it. An empty optional stands for a read past the end of the file.
std::optional<std::int32_t> referenceFindNextEntry(const std::string& file, std::int32_t start);

// The reference pick with a given draw: CR LF and the chosen entry's bytes.
// As in the program, a chosen entry that is the file's last byte runs to the
// end, and an empty file gives no text (an empty optional) rather than a read
// past the end.
std::optional<std::string> referencePick(const std::string& file, float draw);

} // namespace testsupport
