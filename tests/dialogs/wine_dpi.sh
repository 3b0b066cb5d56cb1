#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Windows Qt Test program under Wine at a desktop resolution (Windows'
# scale setting, LogPixels), with Wine's fonts, in a Wine prefix of its own on
# a private X server. Its log is printed whatever the result: under Wine a
# test's standard output does not arrive, so it writes to a file.
#   wine_dpi.sh SOURCE_DIR DPI PROGRAM [TEST FUNCTIONS...]
set -euo pipefail
source_dir="$1" dpi="$2"
shift 2
source "$source_dir/scripts/session.sh"
merivane_session_start
export MERIVANE_WINEPREFIX="$work/prefix"
merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
merivane_xserver_start 1920x1200x24
# The prefix made, then its resolution set; Wine reads it when it starts.
"$source_dir/scripts/wine-run" cmd /c exit 0 >/dev/null 2>&1 || true
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$dpi" \
    >"$work/dpi.reg"
WINEPREFIX="$MERIVANE_WINEPREFIX" WINEDEBUG=-all wine regedit "$work/dpi.reg" >/dev/null 2>&1
WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -w
status=0
"$source_dir/scripts/wine-run" "$@" -o "Z:$work/log.txt,txt" || status=$?
cat "$work/log.txt" 2>/dev/null || echo "no test log: the program ended with status $status"
exit "$status"
