// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

namespace testsupport {

// The entry separator as the tests write it into their files.
inline const std::string kSep = "\r\n \r\n";

// The head of every row of a table of test cases: its name, which names the
// test and is what a failure prints of the row.
struct NamedCase {
    const char* name;
};

inline std::ostream& operator<<(std::ostream& os, const NamedCase& row) {
    return os << row.name;
}

// For INSTANTIATE_TEST_SUITE_P: each row's test is called by the row's name.
inline constexpr auto caseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace testsupport
