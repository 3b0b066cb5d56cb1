#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: Merivane against a bare Qt dialog, under a private X
# server, round after round: the baseline, Merivane with the sample entries,
# with 256 MB of ordinary entries, and with one entry of 256 MB and of
# 2,147,483,647 bytes (the largest it reads). Prints the time of one plain
# read of each file, then medians, spread, peak memory and per-round ratios.
#   bench/startup.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/session.sh"

rounds="${1:-15}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" xvfb x11-utils libx11-dev libxdamage-dev
merivane_build release
bin="$MERIVANE_ROOT/build/release/bin"

merivane_session_start

# Each case is a copy of the program, with what the build puts beside it (the
# Wayland title bar's plugins/), beside its own entry file.
place() {
    mkdir -p "$work/$1"
    cp "$bin/merivane" "$work/$1/"
    cp -r "$bin/plugins" "$work/$1/"
}
place sample
cp "$MERIVANE_ROOT/resources/tavrel.txt" "$work/sample/tavrel.txt"
place entries-256MB
# Ordinary entries, repeated to 256 MB (each copy ends with a separator).
yes "$(cat "$MERIVANE_ROOT/bench/corpus/sample-1k.txt")" | head -c $((256 * 1024 * 1024)) \
    >"$work/entries-256MB/tavrel.txt" || true
place single-256MB
# One entry of 256 MB: lines of text with no separator between them.
yes "$(printf 'A line of an entry that never ends, with no separator after it.\r')" |
    head -c $((256 * 1024 * 1024)) >"$work/single-256MB/tavrel.txt" || true
place single-2GiB
# The largest file the program reads, as one entry: a short head, then NUL
# bytes (sparse, so it takes no disk).
printf 'The largest entry file of all.\r\n' >"$work/single-2GiB/tavrel.txt"
truncate -s 2147483647 "$work/single-2GiB/tavrel.txt"

merivane_xserver_start 1280x1024x24

# One plain sequential read of each file, once it is cached: what a scan of a
# file without separators cannot do without.
for case in sample single-256MB single-2GiB; do
    cat "$work/$case/tavrel.txt" >/dev/null
    start=$(date +%s%N)
    cat "$work/$case/tavrel.txt" >/dev/null
    echo "plain read of $case: $(( ($(date +%s%N) - start) / 1000000 )) ms"
done

"$bin/startbench" "$rounds" 2 \
    baseline "$bin/startup_baseline" \
    merivane "$work/sample/merivane" \
    entries-256MB "$work/entries-256MB/merivane" \
    single-256MB "$work/single-256MB/merivane" \
    single-2GiB "$work/single-2GiB/merivane"
