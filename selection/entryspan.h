// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Where the chosen entry lies in the file: from byte `first` up to, not
// including, byte `end`; its closing separator, when it has one, included.
struct EntrySpan {
    std::int32_t first = 1;
    std::int64_t end = 1;
    std::int64_t size() const { return end - first; }
};
