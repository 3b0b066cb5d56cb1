#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: Merivane against the fair baseline (the plainest Qt
# dialog with the same widgets and three faces), in one run, under a private X
# server at 96 dpi with openbox (or with none: WM=none):
#   1. instructions under callgrind (bench/profile.sh), baseline and Merivane
#      on the fixed one-entry file the baseline shows, and on the sample;
#   2. times, round after round (A B C A B C ...): the baseline, Merivane with
#      the fixed entry, the sample, 256 MB of ordinary entries, and one entry
#      of 256 MB and of 2,147,483,647 bytes (the largest it reads), each round
#      with one plain read of every entry file;
#   3. the instructions, as a figure; then the targets, each with its figure
#      and whether it was met: first paint at most 1.02 of the baseline's (the
#      median of the per-round ratios), and the largest entry within the
#      sample's time and one and a half plain reads.
#   bench/startup.sh [ROUNDS] [WM]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/session.sh"

rounds="${1:-21}"
wm="${2:-openbox}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" xvfb x11-utils xdotool valgrind libx11-dev \
    libxdamage-dev openbox
merivane_build release
bin="$MERIVANE_ROOT/build/release/bin"

merivane_session_start
profiles="$work/profiles"
"$MERIVANE_ROOT/bench/profile.sh" "$profiles" "$wm"

# Each case is a copy of the program, with what the build puts beside it (the
# Wayland title bar's plugins/), beside its own entry file.
place() {
    mkdir -p "$work/$1"
    cp "$bin/merivane" "$work/$1/"
    [ -d "$bin/plugins" ] && cp -r "$bin/plugins" "$work/$1/"
    return 0
}
place fixed
cp "$MERIVANE_ROOT/bench/corpus/one-entry.txt" "$work/fixed/tavrel.txt"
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

merivane_xserver_start 1280x1024x24 96
if [ "$wm" = openbox ]; then
    merivane_window_manager _NET_REQUEST_FRAME_EXTENTS openbox
fi
# The files are read once, so that every round finds them cached.
cat "$work"/*/tavrel.txt >/dev/null

"$bin/startbench" "$rounds" 2 \
    baseline "$bin/startup_baseline" \
    merivane-fixed "$work/fixed/merivane" \
    merivane-sample "$work/sample/merivane" \
    entries-256MB "$work/entries-256MB/merivane" \
    single-256MB "$work/single-256MB/merivane" \
    single-2GiB "$work/single-2GiB/merivane" | tee "$work/times.txt"

echo
# Instructions are a figure to read, not a target: the time to the first
# paint is what a user waits for.
awk -v instructions="$profiles/instructions.txt" 'BEGIN {
    while ((getline line < instructions) > 0) { split(line, f, " "); count[f[1]] = f[2] }
    printf "Start-up instructions: baseline %.1f M, fixed entry %.1f M (%.3f of the baseline), sample %.1f M\n",
        count["baseline"] / 1e6, count["merivane-fixed"] / 1e6,
        count["merivane-fixed"] / count["baseline"], count["merivane-sample"] / 1e6
}'
echo "Targets:"
awk -v instructions="$profiles/instructions.txt" '
    function verdict(ok) { return ok ? "met" : "NOT MET" }
    BEGIN {
        while ((getline line < instructions) > 0) { split(line, f, " "); count[f[1]] = f[2] }
    }
    $1 == "program" { table = 1; next }
    table && NF == 7 { paint[$1] = $3; peak[$1] = $5; reads[$1] = $6 }
    /^per-round ratio merivane-fixed/ { ratio = $8 }
    END {
        printf "  first paint, fixed entry / baseline, median per-round ratio: %.3f (at most 1.02): %s\n",
            ratio, verdict(ratio <= 1.02)
        # The largest file read, one entry: within the time of the sample and one
        # and a half plain reads of it, memory within 16 MiB of the sample.
        c = "single-2GiB"
        limit = paint["merivane-sample"] + 1.5 * reads[c]
        printf "  %s first paint %.1f ms (at most sample %.1f + 1.5 x read %.1f = %.1f): %s\n",
            c, paint[c], paint["merivane-sample"], reads[c], limit, verdict(paint[c] <= limit)
        extra = (peak[c] - peak["merivane-sample"]) / 1024
        printf "  %s peak memory %.1f MiB over the sample (at most 16): %s\n",
            c, extra, verdict(extra <= 16)
        c = "single-256MB"
        printf "  (%s first paint %.1f ms: sample + %.2f plain reads of %.1f ms; peak memory %.1f MiB over the sample)\n",
            c, paint[c], (paint[c] - paint["merivane-sample"]) / reads[c], reads[c],
            (peak[c] - peak["merivane-sample"]) / 1024
    }' "$work/times.txt"
