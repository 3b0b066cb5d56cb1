#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's own icon and version block: the icon taken out of the
# .exe again, each of its images for title bars and the taskbar pixel for
# pixel against the design's grid.
#   exe_test.sh PROGRAM_EXE GRID_XPM VERSION
set -euo pipefail
exe="$1" grid="$2" version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL [exe]: $*" >&2; exit 1; }

wrestool -x -t 14 "$exe" >"$work/icon.ico" || fail "no icon group in $exe"
sizes="$(icotool -l "$work/icon.ico")"
for size in 16 20 24 32 40 48 256; do
    grep -q -- "--width=$size --height=$size" <<<"$sizes" || fail "no $size-pixel image: $sizes"
done
mkdir "$work/images"
icotool -x -o "$work/images" "$work/icon.ico"
sed -n 's/^"\([.0-9A-F]\{32\}\)",*$/\1/p' "$grid" >"$work/rows"
[ "$(wc -l <"$work/rows")" -eq 32 ] || fail "the grid has not 32 rows"
# Every pixel of the SIZE-pixel image as RRGGBBAA against the grid's palette
# indices, the grid drawn at 1 or 1/2 (STEP 1 or 2 grid pixels an image pixel,
# where the image's pixel must be one of the grid's block) and centred in a
# transparent MARGIN where no whole size fits.
check_image() {
    local size="$1" step="$2" margin="$3" image problem
    image="$(ls "$work"/images/*_"${size}x${size}"x32.png 2>/dev/null | head -1)"
    [ -n "$image" ] || fail "no $size-pixel image to take out"
    problem="$(convert "$image" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{8\}\).*/\1 \2 \3/p' |
        awk -v step="$step" -v margin="$margin" -v rows="$work/rows" '
            BEGIN {
                n = 0
                while ((getline line < rows) > 0) grid[n++] = line
                colour["0"] = "000000FF"; colour["4"] = "000080FF"
                colour["B"] = "FFFF00FF"; colour["F"] = "FFFFFFFF"
            }
            function matches(pixel, gx, gy,    index_) {
                index_ = (gx < 0 || gy < 0 || gx >= 32 || gy >= 32) ? "." : substr(grid[gy], gx + 1, 1)
                if (index_ == ".") return substr(pixel, 7, 2) == "00"
                return pixel == colour[index_]
            }
            {
                # The first difference is kept, and the rest read to the end.
                if (problem != "") next
                x = ($1 - margin) * step; y = ($2 - margin) * step
                if ($1 < margin || $2 < margin) { x = -1; y = -1 }
                ok = 0
                for (dy = 0; dy < step; dy++)
                    for (dx = 0; dx < step; dx++)
                        if (matches($3, x < 0 ? -1 : x + dx, y < 0 ? -1 : y + dy)) ok = 1
                if (!ok) problem = "pixel " $1 "," $2 " is " $3 ", not the grid'"'"'s at " x "," y
            }
            END { print problem }')"
    [ -z "$problem" ] || fail "$size pixels: $problem"
}
check_image 16 2 0
check_image 20 2 2
check_image 24 2 4
check_image 32 1 0
check_image 40 1 4
check_image 48 1 8

wrestool -x --raw -t 16 "$exe" >"$work/version" && [ -s "$work/version" ] || fail "no version block"
strings -n 3 -el "$work/version" >"$work/strings"
for expected in ProductName Merivane FileVersion "$version" merivane.exe; do
    grep -qxF "$expected" "$work/strings" || fail "version block lacks $expected"
done
# Windows names the program by its description (Task Manager, "Open with").
description="$(grep -xA1 FileDescription "$work/strings" | tail -1)"
[ "$description" = Merivane ] || fail "the description is \"$description\", not the program's name"
echo "PASS [exe]"
