#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's own icon and version block: the icon taken out of the
# .exe again, its 32- and 48-pixel images pixel for pixel against the design's grid.
#   exe_test.sh PROGRAM_EXE GRID_XPM VERSION
set -euo pipefail
exe="$1" grid="$2" version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL [exe]: $*" >&2; exit 1; }

wrestool -x -t 14 "$exe" >"$work/icon.ico" || fail "no icon group in $exe"
sizes="$(icotool -l "$work/icon.ico")"
for size in 16 32 48 256; do
    grep -q -- "--width=$size --height=$size" <<<"$sizes" || fail "no $size-pixel image: $sizes"
done
mkdir "$work/images"
icotool -x -o "$work/images" "$work/icon.ico"
sed -n 's/^"\([.0-9A-F]\{32\}\)",*$/\1/p' "$grid" >"$work/rows"
[ "$(wc -l <"$work/rows")" -eq 32 ] || fail "the grid has not 32 rows"
# Every pixel of the SIZE-pixel image as RRGGBBAA against the grid's palette
# indices: the grid itself at 32, and at 48, which no whole enlargement
# fits, the grid centred in a transparent margin of 8.
check_image() {
    local size="$1" margin="$2" image problem
    image="$(ls "$work"/images/*_"${size}x${size}"x32.png 2>/dev/null | head -1)"
    [ -n "$image" ] || fail "no $size-pixel image to take out"
    problem="$(convert "$image" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{8\}\).*/\1 \2 \3/p' |
        awk -v margin="$margin" -v rows="$work/rows" '
            BEGIN {
                n = 0
                while ((getline line < rows) > 0) grid[n++] = line
                colour["0"] = "000000FF"; colour["4"] = "000080FF"
                colour["B"] = "FFFF00FF"; colour["F"] = "FFFFFFFF"
            }
            {
                x = $1 - margin; y = $2 - margin
                index_ = (x < 0 || y < 0 || x >= 32 || y >= 32) ? "." : substr(grid[y], x + 1, 1)
                # The first difference is kept, and the rest read to the end.
                if (problem != "") next
                if (index_ == ".") {
                    if (substr($3, 7, 2) != "00") problem = "pixel " $1 "," $2 " should be transparent, is " $3
                } else if ($3 != colour[index_]) {
                    problem = "pixel " $1 "," $2 " is " $3 ", the grid says " index_
                }
            }
            END { print problem }')"
    [ -z "$problem" ] || fail "$size pixels: $problem"
}
check_image 32 0
check_image 48 8

wrestool -x --raw -t 16 "$exe" >"$work/version" && [ -s "$work/version" ] || fail "no version block"
strings -n 3 -el "$work/version" >"$work/strings"
for expected in ProductName Merivane FileVersion "$version" merivane.exe; do
    grep -qxF "$expected" "$work/strings" || fail "version block lacks $expected"
done
# Windows names the program by its description (Task Manager, "Open with").
description="$(grep -xA1 FileDescription "$work/strings" | tail -1)"
[ "$description" = Merivane ] || fail "the description is \"$description\", not the program's name"
echo "PASS [exe]"
