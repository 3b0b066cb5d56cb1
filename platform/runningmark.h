// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Lets the Windows installer and uninstaller see that Merivane runs, so that
// they ask to close it before replacing or removing its files (a named
// object that ends with the process); nothing elsewhere.
void markRunningForInstallers();

} // namespace platform
