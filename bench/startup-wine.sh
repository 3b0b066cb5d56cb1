#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up under Wine: merivane.exe against the fair baseline built for
# Windows the same way (bench/startup/baseline.cpp, the same Qt, compiler and
# flags), both on the fixed one-entry file, round after round, under a
# private X server at 96 dpi with openbox and a Wine server kept running, as
# on a desktop where Wine is already up. Each is timed from its start to the
# first paint of its window (bench/startup/startbench.cpp, the Linux build's);
# the target: first paint at most 1.05 of the baseline's (the median of the
# per-round ratios).
#   bench/startup-wine.sh [ROUNDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
source "$(dirname "$0")/../scripts/session.sh"

rounds="${1:-21}"
merivane_install "${MERIVANE_BUILD_PACKAGES[@]}" "${MERIVANE_WINDOWS_PACKAGES[@]}" xvfb x11-utils \
    libx11-dev libxdamage-dev openbox
"$MERIVANE_ROOT/scripts/windows-qt" >/dev/null
merivane_build windows merivane startup_baseline
merivane_build release startbench
windows_bin="$MERIVANE_ROOT/build/windows/bin"

merivane_session_start
# Each program in a folder of its own with the libraries and plugins it
# loads (as the zip has them) and the fixed entry.
for name in fixed baseline; do
    mkdir -p "$work/$name"
    cp "$windows_bin"/*.dll "$work/$name/"
    cp -r "$windows_bin/platforms" "$windows_bin/styles" "$work/$name/"
    cp "$MERIVANE_ROOT/bench/corpus/one-entry.txt" "$work/$name/tavrel.txt"
done
cp "$windows_bin/merivane.exe" "$work/fixed/"
cp "$windows_bin/startup_baseline.exe" "$work/baseline/"

export MERIVANE_WINEPREFIX="$work/prefix"
"$MERIVANE_ROOT/scripts/wine-run" cmd /c exit 0 >/dev/null 2>&1 || true
merivane_xserver_start 1280x1024x24 96
merivane_window_manager _NET_REQUEST_FRAME_EXTENTS openbox
export WINEPREFIX="$MERIVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p
merivane_at_exit env WINEPREFIX="$WINEPREFIX" wineserver -k
# startbench starts a program by its path: one line each that becomes Wine.
for name in fixed baseline; do
    exe="$work/$name/merivane.exe"
    [ "$name" = baseline ] && exe="$work/baseline/startup_baseline.exe"
    printf '#!/bin/sh\nexec wine %q\n' "$exe" >"$work/start-$name"
    chmod +x "$work/start-$name"
done
# Each once, unmeasured: Wine's first start of a program reads its
# libraries from the disk.
"$MERIVANE_ROOT/build/release/bin/startbench" 1 0 baseline "$work/start-baseline" \
    merivane-fixed "$work/start-fixed" >/dev/null
"$MERIVANE_ROOT/build/release/bin/startbench" "$rounds" 2 baseline "$work/start-baseline" \
    merivane-fixed "$work/start-fixed" | tee "$work/times.txt"
echo
awk '
    /^per-round ratio merivane-fixed/ { ratio = $8 }
    END {
        printf "Target: first paint under Wine, merivane / baseline, median per-round ratio: %.3f (at most 1.05): %s\n",
            ratio, ratio <= 1.05 ? "met" : "NOT MET"
    }' "$work/times.txt"
