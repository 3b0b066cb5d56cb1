// SPDX-License-Identifier: MIT
#pragma once

#include "form1.h"

// The program's start: makes Form1, runs its Load, shows it and runs the event
// loop. A failure during Load is reported to the user and the window is never
// shown. Gives the program's exit status.
int startProgram(Form1::Services services);
