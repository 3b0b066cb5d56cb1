#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's own icon and version block: the icon taken out of the
# .exe again, its 32-pixel image pixel for pixel against the design's grid.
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
cp "$work"/images/*_32x32x32.png "$work/32.png" || fail "no 32-pixel image to take out"
# Every pixel as RRGGBBAA, row by row, against the grid's palette indices.
convert "$work/32.png" -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{8\}\).*/\1 \2 \3/p' \
    >"$work/pixels"
sed -n 's/^"\([.0-9A-F]\{32\}\)",*$/\1/p' "$grid" >"$work/rows"
[ "$(wc -l <"$work/rows")" -eq 32 ] || fail "the grid has not 32 rows"
declare -A colour=([0]=000000FF [4]=000080FF [B]=FFFF00FF [F]=FFFFFFFF)
while read -r x y rgba; do
    index="$(sed -n "$((y + 1))p" "$work/rows" | cut -c$((x + 1)))"
    if [ "$index" = . ]; then
        [ "${rgba:6:2}" = 00 ] || fail "pixel $x,$y should be transparent, is $rgba"
    else
        [ "$rgba" = "${colour[$index]}" ] || fail "pixel $x,$y is $rgba, the grid says $index"
    fi
done <"$work/pixels"

wrestool -x --raw -t 16 "$exe" >"$work/version" && [ -s "$work/version" ] || fail "no version block"
strings -n 3 -el "$work/version" >"$work/strings"
for expected in ProductName Merivane FileVersion "$version" merivane.exe; do
    grep -qxF "$expected" "$work/strings" || fail "version block lacks $expected"
done
echo "PASS [exe]"
