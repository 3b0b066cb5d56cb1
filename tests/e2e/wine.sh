#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows edition end to end, under Wine on a private X server: the
# program with its libraries copied into a fresh folder beside a fixture.
#   wine.sh BIN_DIR CASE     CASE: shows-entry-and-enter-ends | missing-file
set -euo pipefail
bin="$1"
case_name="$2"
source "$(dirname "$0")/../../scripts/session.sh"
source "$(dirname "$0")/program.sh"
wine_run="$(dirname "$0")/../../scripts/wine-run"

app_pid=""
merivane_session_start
merivane_at_exit wineserver -k
fail() {
    echo "FAIL [wine $case_name]: $*" >&2
    [ -s "$work/out" ] && { echo "--- the program's output:" >&2; cat "$work/out" >&2; }
    exit 1
}

merivane_xserver_start 1024x768x24
mkdir "$work/app"
cp "$bin"/merivane.exe "$bin"/*.dll "$work/app/"
cp -r "$bin/platforms" "$work/app/"
[ -d "$bin/styles" ] && cp -r "$bin/styles" "$work/app/"
case "$case_name" in
shows-entry-and-enter-ends) printf 'Alpha\r\n \r\nBeta' >"$work/app/tavrel.txt" ;;
missing-file) ;;
*) fail "unknown case" ;;
esac

"$wine_run" "$work/app/merivane.exe" >"$work/out" 2>&1 &
app_pid=$!
merivane_track "$app_pid"
if ! window="$(merivane_wait_window Merivane "$app_pid" 300 0.1)"; then
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing a window"
    fail "no window titled Merivane within 30 s"
fi
sleep 1

if [ "$case_name" = shows-entry-and-enter-ends ]; then
    # Focus starts on OK; into the text box, all of it to the clipboard.
    xdotool windowfocus --sync "$window" key --delay 100 Tab Tab ctrl+a ctrl+c
    text="$(merivane_clipboard_text 30 0.2; echo x)"
    text="${text%x}"
    text="${text//$'\r'/}"
    if [ "$text" != $'\nBeta' ] && [ "$text" != $'\nAlpha\n \n' ]; then
        fail "unexpected text: $(printf '%q' "$text")"
    fi
fi
xdotool windowfocus --sync "$window" key Return
merivane_wait_end "$app_pid" || fail "the program did not end"
app_pid=""
if [ "$case_name" = missing-file ]; then
    [ "$status" -ne 0 ] || fail "exit status 0 after a failure"
else
    [ "$status" -eq 0 ] || fail "exit status $status"
fi
echo "PASS [wine $case_name]"
