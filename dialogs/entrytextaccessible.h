// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Makes screen readers see the entry box through its own interface: the text
// is the entry exactly as shown, and a NUL character is read as the symbol
// for null, since the accessibility bus carries no NUL and would end the
// text there. Safe to call more than once.
void installEntryTextAccessible();

// `text` as screen readers get it: a NUL character as the symbol for null.
QString entryAsSpoken(QString text);
