# SPDX-License-Identifier: MIT
"""Prints the accessible tree of every application on the AT-SPI bus, one
line per object: indent, role, name, and for text objects their text and
their first run's attributes, sorted, as name:value joined by ";".

A role is printed by AT-SPI's own constant for it ("push_button" for
ROLE_PUSH_BUTTON), which stays the same where the words that AT-SPI gives
for it change ("push button" became "button")."""
import pyatspi

ROLES = {int(value): name[len("ROLE_"):].lower()
         for name, value in vars(pyatspi).items()
         if name.startswith("ROLE_") and isinstance(value, int)}


def walk(accessible, depth=0):
    role = ROLES.get(int(accessible.getRole()), str(int(accessible.getRole())))
    line = "  " * depth + f"{role}|{accessible.name}"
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
