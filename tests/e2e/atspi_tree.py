# SPDX-License-Identifier: MIT
"""Prints the accessible tree of every application on the AT-SPI bus, one
line per object: indent, role, name, and for text objects their text and
their first run's attributes, sorted, as name:value joined by ";"."""
import pyatspi


def walk(accessible, depth=0):
    line = "  " * depth + f"{accessible.getRoleName()}|{accessible.name}"
    try:
        line += "|" + accessible.queryText().getText(0, -1).replace("\n", "\\n")
        if pyatspi.STATE_READ_ONLY in accessible.getState().getStates():
            line += "|read-only"
        attributes, _, _ = accessible.queryText().getAttributeRun(0, False)
        line += "|" + ";".join(sorted(attributes))
    except NotImplementedError:
        pass
    print(line)
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None:
        walk(application)
