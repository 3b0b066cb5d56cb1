#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package twice, from two clones of the same commit in two different
# folders, the second with its clock two days on (faketime), so that any time
# stamp that leaks into the package would differ: the two packages, and their
# debugging symbols, must be the same bytes.
#   reproducible_test.sh SOURCE_DIR [WAYLAND_HEADERS_DIR]
set -euo pipefail
source_dir="$1"
headers="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL [reproducible]: $*" >&2; exit 1; }

command -v faketime >/dev/null || fail "faketime is missing (Debian's faketime package)"

options=()
[ -n "$headers" ] && options+=("-DMERIVANE_QT_WAYLAND_PRIVATE=$headers")
# Builds a clone at $1, the rest of the arguments running the build; prints
# what scripts/build-deb made, one path a line.
build() {
    local clone="$1"
    shift
    git clone -q "$source_dir" "$clone"
    "$@" "$clone/scripts/build-deb" "$clone/build/deb" "${options[@]}" | grep -E '^/.*\.(deb|debug)$'
}
first="$(build "$work/one")"
second="$(build "$work/a/second/place" env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f +2d)"
first_deb="$(grep -E '\.deb$' <<<"$first")" || fail "no package among: $first"
second_deb="$(grep -E '\.deb$' <<<"$second")" || fail "no package among: $second"
[ "$(basename "$first_deb")" = "$(basename "$second_deb")" ] || fail "$first_deb and $second_deb are named apart"
[ "$(wc -l <<<"$first")" = "$(wc -l <<<"$second")" ] || fail "the builds made different files: $first / $second"
while read -r one; do
    other=""
    while read -r candidate; do
        [ "$(basename "$candidate")" = "$(basename "$one")" ] && other="$candidate"
    done <<<"$second"
    [ -n "$other" ] || fail "the second build has no $(basename "$one")"
    cmp "$one" "$other" || {
        if command -v diffoscope >/dev/null; then diffoscope "$one" "$other" | head -40 >&2; fi
        fail "$one and $other differ"
    }
done <<<"$first"
echo "PASS [reproducible]: $(sha256sum "$first_deb" | cut -c1-16)"
