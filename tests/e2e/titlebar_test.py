#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks titlebar.py on title bars drawn here as the program's own title bar
draws them: the active and the inactive caption with one close box pass, and
a band with a second box beside it fails."""
import pathlib
import subprocess
import sys

READER = pathlib.Path(__file__).with_name("titlebar.py")
FACE, HIGHLIGHT, SHADOW, DARK = (0xC0,) * 3, (0xFF,) * 3, (0x80,) * 3, (0x00,) * 3
NAVY, GREY = (0x00, 0x00, 0x80), (0x80, 0x80, 0x80)
WIDTH, HEIGHT, EDGE = 240, 40, 4


def title_bar(caption, boxes):
    """A frame with a caption band and close boxes whose right edges are at `boxes`."""
    pixels = [[FACE] * WIDTH for _ in range(HEIGHT)]

    def fill(x, y, w, h, colour):
        for row in range(y, y + h):
            pixels[row][x:x + w] = [colour] * w

    fill(EDGE, EDGE, WIDTH - 2 * EDGE, 18, caption)
    for right in boxes:
        x, y = right - 16, EDGE + 2
        fill(x, y, 16, 14, FACE)
        # The raised edge: light above and left, dark below and right, and
        # inside it the highlight and the shadow.
        fill(x, y, 15, 1, HIGHLIGHT)
        fill(x, y, 1, 13, HIGHLIGHT)
        fill(x, y + 13, 16, 1, DARK)
        fill(x + 15, y, 1, 14, DARK)
        fill(x + 1, y + 1, 13, 1, HIGHLIGHT)
        fill(x + 1, y + 1, 1, 12, HIGHLIGHT)
        fill(x + 1, y + 12, 14, 1, SHADOW)
        fill(x + 14, y + 1, 1, 12, SHADOW)
        for step in range(7):
            fill(x + 4 + step, y + 3 + step, 2, 1, DARK)
            fill(x + 10 - step, y + 3 + step, 2, 1, DARK)
    header = b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT)
    return header + bytes(v for row in pixels for colour in row for v in colour)


def read(shot):
    return subprocess.run([sys.executable, str(READER), "window"], input=shot,
                          capture_output=True, check=False)


failures = []
close = WIDTH - EDGE - 2
# The close box's centre, the band's centre and its width.
expected = f"{close - 8} {EDGE + 9} {WIDTH // 2} {EDGE + 9} {WIDTH - 2 * EDGE}"
for name, caption in (("active", NAVY), ("inactive", GREY)):
    seen = read(title_bar(caption, [close]))
    if seen.returncode != 0 or seen.stdout.decode().split() != expected.split():
        failures.append(f"{name} caption with one close box: status {seen.returncode}, "
                        f"printed {seen.stdout.decode().strip()!r}, "
                        f"said {seen.stderr.decode().strip()!r}; expected {expected!r}")
for name, caption in (("active", NAVY), ("inactive", GREY)):
    seen = read(title_bar(caption, [close, close - 18]))
    if seen.returncode == 0 or b"expected one button" not in seen.stderr:
        failures.append(f"{name} caption with a second box passed: status {seen.returncode}, "
                        f"said {seen.stderr.decode().strip()!r}")
for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)
