#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows edition end to end, under Wine on a private X server: the
# program with its libraries copied into a fresh folder beside a fixture.
#   wine.sh BIN_DIR CASE     CASE: shows-entry-and-enter-ends | missing-file | fixed-frame
set -euo pipefail
bin="$1"
case_name="$2"
source "$(dirname "$0")/../../scripts/session.sh"
source "$(dirname "$0")/program.sh"
wine_run="$(dirname "$0")/../../scripts/wine-run"

app_pid=""
merivane_session_start
# A Wine prefix of its own: its server dies with this run's X server, and no
# other run's is touched.
export MERIVANE_WINEPREFIX="$work/prefix"
merivane_at_exit env WINEPREFIX="$MERIVANE_WINEPREFIX" wineserver -k
fail() {
    echo "FAIL [wine $case_name]: $*" >&2
    [ -s "$work/out" ] && { echo "--- the program's output:" >&2; cat "$work/out" >&2; }
    exit 1
}

merivane_xserver_start 1024x768x24
if [ "$case_name" = fixed-frame ]; then
    # A window manager, as a desktop has, to pass the focus between windows.
    merivane_window_manager _NET_ACTIVE_WINDOW openbox || fail "openbox did not start"
fi
# A folder whose name is not in the ANSI code page, as a user's may be.
app="$work/Zitate-日本語"
mkdir "$app"
cp "$bin"/merivane.exe "$bin"/*.dll "$app/"
cp -r "$bin/platforms" "$app/"
[ -d "$bin/styles" ] && cp -r "$bin/styles" "$app/"
case "$case_name" in
shows-entry-and-enter-ends | fixed-frame) printf 'Alpha\r\n \r\nBeta' >"$app/tavrel.txt" ;;
missing-file) ;;
*) fail "unknown case" ;;
esac

# What Windows knows of the window titled $1: its style bits, outer frame and
# screen, as "STYLE LEFT TOP RIGHT BOTTOM WIDTH HEIGHT". The program runs in
# this run's own prefix beside the program under test.
facts() {
    local line
    line="$(WINEPREFIX="$MERIVANE_WINEPREFIX" WINEDEBUG=-all wine "$bin/windowfacts.exe" "$1" | tr -d '\r')" ||
        fail "no window titled $1 for Windows"
    sed 's/^style \(0x[0-9a-f]*\) rect \(.*\) screen \(.*\)$/\1 \2 \3/' <<<"$line"
}

# A fixed dialog frame: caption, system menu and close box only, no sizing
# border; the outer frame centred on the screen, within a pixel.
check_frame() {
    local title="$1" centred="$2" style left top right bottom width height
    read -r style left top right bottom width height <<<"$(facts "$title")"
    [ $((style & 0x00040000)) -eq 0 ] || fail "$title has a sizing frame (style $style)"
    [ $((style & 0x00030000)) -eq 0 ] || fail "$title has a minimise or maximise box (style $style)"
    [ $((style & 0x00C80000)) -eq $((0x00C80000)) ] || fail "$title has no caption or system menu (style $style)"
    if [ "$centred" = centred ]; then
        local dx=$((2 * left - (width - (right - left)))) dy=$((2 * top - (height - (bottom - top))))
        [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
            fail "$title is not centred: $left,$top to $right,$bottom on $width x $height"
    fi
}

"$wine_run" "$app/merivane.exe" >"$work/out" 2>&1 &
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
if [ "$case_name" = fixed-frame ]; then
    check_frame Merivane centred
    # From OK to About..., which opens the About window.
    xdotool windowactivate --sync "$window" key --delay 100 Tab Return
    about="$(merivane_wait_window About "$app_pid" 100 0.1)" || fail "no About window"
    check_frame About placed
    xdotool windowactivate --sync "$about" key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    # The focus is back on About...; OK is one step back.
    xdotool windowactivate --sync "$window" key shift+Tab
fi
xdotool windowfocus --sync "$window" key Return
merivane_wait_end "$app_pid" || fail "the program did not end"
app_pid=""
if [ "$case_name" = missing-file ]; then
    [ "$status" -ne 0 ] || fail "exit status 0 after a failure"
    # The line on standard error names the folder with its own letters.
    grep -q 'Zitate-日本語\\tavrel.txt”: it does not exist' "$work/out" ||
        fail "standard error does not name the file as it is"
else
    [ "$status" -eq 0 ] || fail "exit status $status"
fi
echo "PASS [wine $case_name]"
