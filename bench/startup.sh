#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: Merivane against a bare Qt dialog, under a private X
# server, A B C A B C ...: the baseline, Merivane with a 1 KB entry file, and
# Merivane with a 256 MB one. Prints medians, spread and per-round ratios.
#   bench/startup.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/xserver.sh"

rounds="${1:-15}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" xvfb x11-utils libx11-dev libxdamage-dev
merivane_build release
bin="$MERIVANE_ROOT/build/release/bin"

work="$(mktemp -d)"
cleanup() {
    merivane_xserver_stop
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/small" "$work/large"
cp "$bin/merivane" "$work/small/"
cp "$bin/merivane" "$work/large/"
cp "$MERIVANE_ROOT/bench/corpus/sample-1k.txt" "$work/small/tavrel.txt"
# Ordinary entries, repeated to 256 MB (each copy ends with a separator).
yes "$(cat "$MERIVANE_ROOT/bench/corpus/sample-1k.txt")" | head -c $((256 * 1024 * 1024)) \
    >"$work/large/tavrel.txt" || true

merivane_xserver_start 1280x1024x24

"$bin/startbench" "$rounds" 2 \
    baseline "$bin/startup_baseline" \
    merivane "$work/small/merivane" \
    merivane-256MB "$work/large/merivane"
