#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts the instructions of one start-up, from launch to the window shown and
# closed with a key, under callgrind on a private X server: the bare-dialog
# baseline, Merivane with the fixed one-entry file the baseline shows too, and
# Merivane with the sample entries (whose draw varies). Counts repeat exactly
# for the same build and file, unlike times. Keeps the profiles for
# callgrind_annotate, and the counts in OUTDIR/instructions.txt.
#   bench/profile.sh [OUTDIR] [WM]     (WM: openbox, the default, or none)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/session.sh"

outdir="${1:-$MERIVANE_ROOT/build/profile}"
wm="${2:-openbox}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" xvfb x11-utils xdotool valgrind libx11-dev \
    libxdamage-dev openbox
merivane_build release
bin="$MERIVANE_ROOT/build/release/bin"
mkdir -p "$outdir"

merivane_session_start
for case in fixed sample; do
    mkdir -p "$work/$case"
    cp "$bin/merivane" "$work/$case/"
done
cp "$MERIVANE_ROOT/bench/corpus/one-entry.txt" "$work/fixed/tavrel.txt"
cp "$MERIVANE_ROOT/resources/tavrel.txt" "$work/sample/tavrel.txt"
: >"$outdir/instructions.txt"

merivane_xserver_start 1280x1024x24 96
if [ "$wm" = openbox ]; then
    merivane_window_manager _NET_REQUEST_FRAME_EXTENTS openbox
fi

# profile NAME PROGRAM TITLE KEY: starts PROGRAM under callgrind, waits for its
# window, closes it with KEY.
profile() {
    local name="$1" program="$2" title="$3" key="$4"
    valgrind --tool=callgrind --callgrind-out-file="$outdir/$name.callgrind" "$program" \
        2>"$outdir/$name.log" &
    local pid=$!
    merivane_track "$pid"
    local window
    window="$(xdotool search --sync --onlyvisible --name "^$title\$" | head -1)"
    sleep 1
    xdotool windowfocus --sync "$window" key "$key"
    wait "$pid" || true
    local count
    count="$(callgrind_annotate "$outdir/$name.callgrind" | awk '/PROGRAM TOTALS/{gsub(",","",$1); print $1}')"
    echo "$name $count" >>"$outdir/instructions.txt"
    printf '%-16s %'"'"'15d instructions\n' "$name" "$count"
}
profile baseline "$bin/startup_baseline" Baseline Return
profile merivane-fixed "$work/fixed/merivane" Merivane Return
profile merivane-sample "$work/sample/merivane" Merivane Return
awk '$1 == "baseline" {b = $2} $1 == "merivane-fixed" {m = $2}
     END {printf "instructions merivane-fixed / baseline: %.3f\n", m / b}' "$outdir/instructions.txt"
echo "Profiles in $outdir (callgrind_annotate --inclusive=yes FILE)"
