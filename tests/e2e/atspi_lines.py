# SPDX-License-Identifier: MIT
"""Prints, for the text named "Entry" on the AT-SPI bus, each line AT-SPI
gives from its second character on (after the entry's empty first line):
start, end, the row of its first character, the row of its last character
(before a closing line break), and the line's text."""
import pyatspi


def find(accessible):
    if accessible.getRole() == pyatspi.ROLE_TEXT and accessible.name == "Entry":
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i))
        if found:
            return found
    return None


for application in pyatspi.Registry.getDesktop(0):
    entry = application and find(application)
    if entry:
        text = entry.queryText()
        offset = 1
        while offset < text.characterCount:
            line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            last = max(start, end - 2 if line.endswith("\n") else end - 1)
            first_row = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)[1]
            last_row = text.getCharacterExtents(last, pyatspi.DESKTOP_COORDS)[1]
            print(f"{start} {end} {first_row} {last_row} {line}")
            offset = max(end, offset + 1)
