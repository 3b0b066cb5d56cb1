# SPDX-License-Identifier: MIT
"""Prints what Orca has spoken, as its debug log FILE records it: one
utterance a line, its white space run together as a listener hears it.
Orca writes an utterance as "SPEECH OUTPUT: '...'" followed by its voice,
and an utterance with line breaks over several lines of the log.
  orca_speech.py FILE"""
import re
import sys

log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
for match in re.finditer(r"SPEECH OUTPUT: '(.*?)'\s?\{", log, re.S):
    # The log's own indent of a continued line is white space too.
    print(" ".join(match.group(1).split()))
