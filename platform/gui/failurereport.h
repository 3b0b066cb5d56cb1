// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// Tells the user why the program cannot go on: a critical message box titled
// "Merivane" with the program's `icon`, its words as plain text (a path may
// hold anything), and the same words as one line on standard error. Gives the
// exit status to end the program with.
int reportFailure(const QString& message, const QIcon& icon);

// The message box alone, for words already written to standard error.
void showFailureBox(const QString& message, const QIcon& icon);

} // namespace platform
