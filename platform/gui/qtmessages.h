// SPDX-License-Identifier: MIT
#pragma once

namespace platform {

// Watches what Qt says for the whole run. While the application object is
// made: when no display can be reached, Qt would print advice about
// reinstalling and abort with a core dump; instead one plain line goes to
// standard error, saying that Merivane needs a graphical desktop and why none
// was found, and the program ends with status 1. At any time: a warning Qt
// repeats for every face it tries (a script no font covers) is said once. Call right before the
// application object is made, and qtHasStarted() right after.
void watchQtMessages();
void qtHasStarted();

} // namespace platform
