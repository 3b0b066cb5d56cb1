// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace platform {

// Tells the user why the program cannot go on: a critical message box titled
// "Merivane", and the same words as one line on standard error. Gives the exit
// status to end the program with.
int reportFailure(const QString& message);

} // namespace platform
