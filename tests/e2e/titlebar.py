#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finds the program's Wayland title bars in a screenshot (binary PPM on stdin).

  titlebar.py active      checks the active window's title bar (the navy caption
                          band) and prints the centre of its close box, the centre
                          of its caption band and the band's width:
                          "CLOSE_X CLOSE_Y BAND_X BAND_Y WIDTH"
  titlebar.py window      the same for the one window, active (navy) or not (grey)

After the mode, "--band X Y" and "--width W" say where the band's centre must
be and how wide it must be.

The band must hold exactly one button, at its right end: a close box with no
minimise or maximise box beside it. Anything else fails with what was seen.
"""
import sys

NAVY = (0x00, 0x00, 0x80)
GREY = (0x80, 0x80, 0x80)
CLOSE_BOX = (16, 14)


def read_ppm(data):
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("titlebar.py: expected an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + 3 * width * height]


class Shot:
    def __init__(self, data):
        self.width, self.height, self.pixels = read_ppm(data)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def runs(self, y, x0, x1, colour):
        """The runs of `colour` and of anything else in row y, as (is_colour, start, end)."""
        result = []
        for x in range(x0, x1):
            same = self.at(x, y) == colour
            if result and result[-1][0] == same:
                result[-1][2] = x + 1
            else:
                result.append([same, x, x + 1])
        return result


def fail(message):
    print("titlebar.py: " + message, file=sys.stderr)
    sys.exit(1)


def caption_bands(shot, colour):
    """Top rows of runs of `colour` at least 100 pixels long, as (y, x0, x1)."""
    bands = []
    wanted = bytes(colour) * 100
    stride = 3 * shot.width
    for y in range(1, shot.height):
        if wanted not in shot.pixels[y * stride:(y + 1) * stride]:
            continue
        for same, start, end in shot.runs(y, 0, shot.width, colour):
            if same and end - start >= 100 and all(
                    shot.at(x, y - 1) != colour for x in range(start, end)):
                bands.append((y, start, end))
    return bands


def check_band(shot, colour):
    bands = caption_bands(shot, colour)
    if len(bands) != 1:
        fail(f"expected one caption band of #{bytes(colour).hex()}, 100 px or wider, saw "
             f"{len(bands)}: {bands}")
    top, x0, x1 = bands[0]
    height = 0
    while shot.at(x0 + 1, top + height) == colour:
        height += 1
    middle = top + height // 2
    others = []
    for same, start, end in shot.runs(middle, x0, x1, colour):
        if same:
            continue
        # One pixel of the band's colour between two parts is the box's own
        # inner shadow, which is the inactive caption's grey.
        if others and start - others[-1][1] == 1:
            others[-1] = (others[-1][0], end)
        else:
            others.append((start, end))
    # Left of the middle are the icon and the caption; right of it, buttons.
    buttons = [(start, end) for start, end in others if start > (x0 + x1) // 2]
    if len(buttons) != 1:
        fail(f"caption band at y={top}, x={x0}..{x1}, {height} px tall: expected one button "
             f"in its right half, saw {len(buttons)} at {buttons}")
    start, end = buttons[0]
    if end - start != CLOSE_BOX[0] or x1 - end != 2:
        fail(f"the button at x={start}..{end} is not a {CLOSE_BOX[0]}-pixel close box 2 px "
             f"from the band's end at x={x1}")
    return (start + end) // 2, middle, (x0 + x1) // 2, middle, x1 - x0


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    mode, expected = args[0], args[1:]
    shot = Shot(sys.stdin.buffer.read())
    if mode == "active":
        found = check_band(shot, NAVY)
    elif mode == "window":
        found = check_band(shot, NAVY if caption_bands(shot, NAVY) else GREY)
    else:
        sys.exit(__doc__)
    while expected:
        if expected[0] == "--band" and len(expected) >= 3:
            if found[2:4] != (int(expected[1]), int(expected[2])):
                fail(f"the caption band's centre is at {found[2:4]}, not at "
                     f"({expected[1]}, {expected[2]})")
            expected = expected[3:]
        elif expected[0] == "--width" and len(expected) >= 2:
            if found[4] != int(expected[1]):
                fail(f"the caption band is {found[4]} px wide, not {expected[1]}")
            expected = expected[2:]
        else:
            sys.exit(__doc__)
    print(*found)


if __name__ == "__main__":
    main()
