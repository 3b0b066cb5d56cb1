#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The binary packages of two builds of the same tree by scripts/build-deb
# (each in a clean root, under a build folder of a name of its own, the
# second with another time zone, another umask and without the build's
# tests): every .deb of the one, the -dbgsym package too, must be the same
# bytes as its namesake in the other.
#   reproducible_test.sh FIRST_PACKAGE_DIR SECOND_PACKAGE_DIR
set -euo pipefail
first="$1" second="$2"
fail() { echo "FAIL [reproducible]: $*" >&2; exit 1; }

count=0
for one in "$first"/*.deb; do
    [ -f "$one" ] || continue
    other="$second/$(basename "$one")"
    [ -f "$other" ] || fail "the second build made no $(basename "$one"): $(ls "$second")"
    cmp "$one" "$other" || {
        if command -v diffoscope >/dev/null; then diffoscope "$one" "$other" | head -40 >&2; fi
        fail "$one and $other differ"
    }
    count=$((count + 1))
done
[ "$count" -ge 2 ] || fail "fewer than two packages in $first: $(ls "$first")"
[ "$(ls "$second"/*.deb | wc -l)" -eq "$count" ] || fail "the second build made other packages: $(ls "$second")"
echo "PASS [reproducible]: $count packages the same, byte for byte"
