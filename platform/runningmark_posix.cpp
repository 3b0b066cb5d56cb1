// SPDX-License-Identifier: MIT
#include "runningmark.h"

namespace platform {

// Packages are replaced by the package manager, which needs no mark.
void markRunningForInstallers() {}

} // namespace platform
