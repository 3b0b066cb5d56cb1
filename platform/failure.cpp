// SPDX-License-Identifier: MIT
#include "failure.h"

namespace platform {

std::string groupedNumber(std::int64_t number) {
    std::string digits = std::to_string(number < 0 ? -number : number);
    // Works from the right, so the positions still to come stay valid: 1234567 becomes 1234,567,
    // then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return number < 0 ? "-" + digits : digits;
}

} // namespace platform
