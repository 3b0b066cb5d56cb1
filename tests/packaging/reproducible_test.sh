#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package twice, from two clones of the same commit in two different
# folders, started at least a minute apart: the two must be the same bytes.
#   reproducible_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL [reproducible]: $*" >&2; exit 1; }

build() {
    git clone -q "$source_dir" "$1"
    "$1/scripts/package" | tail -n 2 | sed -n 1p
}
started="$(date +%s)"
first="$(build "$work/one")"
# A minute apart at least, so that no clock reading can hide.
sleep $((started + 60 - $(date +%s) > 0 ? started + 60 - $(date +%s) : 0))
second="$(build "$work/a/second/place")"
cmp "$first" "$second" || {
    if command -v diffoscope >/dev/null; then diffoscope "$first" "$second" | head -40 >&2; fi
    fail "$first and $second differ"
}
echo "PASS [reproducible]: $(sha256sum "$first" | cut -c1-16)"
