// SPDX-License-Identifier: MIT
#pragma once

#include "entryspan.h"
#include "platform/entryfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Everything about how the entry file's bytes become text lives here.

// The most bytes of one entry that are read and shown: some fifty boxes full.
// A paragraph costs the text box about a microsecond and 50 bytes of memory a
// character to lay out, so more would delay the window and cost more memory
// than the whole rest of the program.
// The fuzzing build sets a small cap, so that its edges are met often.
#if defined(MERIVANE_MOST_BYTES_SHOWN)
inline constexpr std::size_t kMostBytesShown = MERIVANE_MOST_BYTES_SHOWN;
#else
inline constexpr std::size_t kMostBytesShown = 100'000;
#endif

// Fails, naming the file, when it is saved as UTF-16 or UTF-32 (it starts
// with such a byte-order mark), which no 8-bit reading can show.
void refuseUnreadableEncoding(platform::EntryFile& file);

// Decoded text, and how many of the bytes it came from.
struct Decoded {
    std::u16string text;
    std::size_t used = 0;
};

// Turns bytes into text, a character at a time: a valid UTF-8 sequence is one
// character, and every byte that is not part of one is read as Windows-1252
// (where the five bytes it leaves undefined are the C1 controls of the same
// number). CR LF, and a lone CR or LF, each give one line break ('\n'). NUL
// bytes are kept. Characters that begin at or after byte `limit` are left
// out, and a CR LF pair or a UTF-8 sequence is never split.
Decoded decodeBytes(std::string_view bytes, std::size_t limit = std::string_view::npos);

// The text box's text for the entry at `span` of `file`: a line break, then
// the entry without a UTF-8 byte-order mark at its start, decoded. Reads at
// most about kMostBytesShown bytes; a longer entry ends with a line that says
// how long it is and how much is shown.
std::u16string displayText(platform::EntryFile& file, const EntrySpan& span);
