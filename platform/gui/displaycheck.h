// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Watches the making of the application object: when no display can be
// reached, Qt would print advice about reinstalling and abort with a core
// dump. Instead one plain line goes to standard error, saying that Merivane
// needs a graphical desktop and why none was found, and the program ends with
// status 1. Call right before the application object is made, and
// endDisplayWatch() right after.
void watchForMissingDisplay();
void endDisplayWatch();

} // namespace platform
