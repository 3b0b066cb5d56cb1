#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts the instructions of one start-up, from launch to the window shown and
# closed with a key, for Merivane and for the bare-dialog baseline, under
# callgrind on a private X server. Counts repeat exactly for the same build,
# unlike times. Keeps the profiles for callgrind_annotate.
#   bench/profile.sh [OUTDIR]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/session.sh"

outdir="${1:-$MERIVANE_ROOT/build/profile}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" xvfb x11-utils xdotool valgrind libx11-dev \
    libxdamage-dev
merivane_build release
bin="$MERIVANE_ROOT/build/release/bin"
mkdir -p "$outdir"

merivane_session_start
cp "$bin/merivane" "$work/"
cp "$MERIVANE_ROOT/bench/corpus/sample-1k.txt" "$work/tavrel.txt"

merivane_xserver_start 1280x1024x24

# profile NAME PROGRAM TITLE KEY: starts PROGRAM under callgrind, waits for its
# window, closes it with KEY.
profile() {
    local name="$1" program="$2" title="$3" key="$4"
    valgrind --tool=callgrind --callgrind-out-file="$outdir/$name.callgrind" "$program" \
        2>"$outdir/$name.log" &
    local pid=$!
    pids+=("$pid")
    local window
    window="$(xdotool search --sync --onlyvisible --name "^$title\$" | head -1)"
    sleep 1
    xdotool windowfocus --sync "$window" key "$key"
    wait "$pid" || true
    printf '%-10s %'"'"'15d instructions\n' "$name" \
        "$(callgrind_annotate "$outdir/$name.callgrind" | awk '/PROGRAM TOTALS/{gsub(",","",$1); print $1}')"
}
profile merivane "$work/merivane" Merivane Return
profile baseline "$bin/startup_baseline" Baseline Escape
echo "Profiles in $outdir (callgrind_annotate --inclusive=yes FILE)"
