#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end: the real program, copied with a fixture entry file into a fresh
# folder, under a private X server; driven with xdotool, read back with xclip.
#   e2e.sh PROGRAM CASE
set -euo pipefail

program="$1"
case_name="$2"

source "$(dirname "$0")/../../scripts/xserver.sh"

# The real window system, whatever the rest of the suite uses.
unset QT_QPA_PLATFORM
work="$(mktemp -d)"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    merivane_xserver_stop
    rm -rf "$work"
}
trap cleanup EXIT

# Says what went wrong, with all the program printed.
fail() {
    echo "FAIL [$case_name]: $*" >&2
    for stream in stdout stderr; do
        if [ -s "$work/$stream" ]; then
            echo "--- the program's $stream:" >&2
            cat "$work/$stream" >&2
        fi
    done
    exit 1
}

merivane_xserver_start 1024x768x24

sep=$'\r\n \r\n'
if [ "$case_name" = installed ]; then
    run="$program"
else
    cp "$program" "$work/merivane"
    run="$work/merivane"
fi

start() {
    "$run" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
}

# The id of the first window titled exactly $1, waiting up to 10 s.
window_named() {
    local id=""
    for _ in $(seq 100); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing \"$1\""
        sleep 0.1
    done
    fail "no window titled \"$1\""
}

keys() {
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 60 "$@"
}

# Waits for the program to end; gives its exit status.
finish() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end"
    wait "$app_pid" || status=$?
    app_pid=""
    echo "$status"
}

# The text box's whole text, through the clipboard (focus starts on OK).
shown_text() {
    local window="$1"
    keys "$window" Tab Tab ctrl+a ctrl+c
    local text=""
    for _ in $(seq 30); do
        text="$(xclip -o -selection clipboard 2>/dev/null; echo x)"
        text="${text%x}"
        [ -n "$text" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width/{w=$2}/Height/{h=$2}END{print x, y, w, h}'
}

case "$case_name" in
shows-entry-and-enter-ends)
    # Two entries: the draw shows one of exactly two texts.
    printf 'Alpha%sBeta' "$sep" >"$work/tavrel.txt"
    start
    window="$(window_named Merivane)"
    read -r x y w h < <(geometry_of "$window")
    # Centred to the half pixel: an odd difference rounds either way.
    dx=$((2 * x - (1024 - w))) dy=$((2 * y - (768 - h)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
        fail "window at $x,$y size ${w}x$h is not centred"
    text="$(shown_text "$window"; echo x)"
    text="${text%x}"
    if [ "$text" != $'\nBeta' ] && [ "$text" != $'\nAlpha\n \n' ]; then
        fail "unexpected text: $(printf '%q' "$text")"
    fi
    # Focus is in the text box now: Enter still presses OK.
    keys "$window" Return
    status="$(finish)"
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
about-opens-and-closes)
    printf 'Only entry' >"$work/tavrel.txt"
    start
    window="$(window_named Merivane)"
    keys "$window" Tab Return
    about="$(window_named About)"
    keys "$about" Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 && fail "About still open"
    # Focus is back on About...; into the text box, where Enter presses OK.
    keys "$window" Tab Return
    status="$(finish)"
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
installed)
    # Whatever the draw, the text is an entry of the file beside the real
    # executable, behind the empty first line.
    entries="$(dirname "$(readlink -f "$program")")/tavrel.txt"
    start
    window="$(window_named Merivane)"
    text="$(shown_text "$window"; echo x)"
    text="${text%x}"
    [ "${text:0:1}" = $'\n' ] || fail "no empty first line"
    body="${text:1}"
    [ ${#body} -gt 0 ] || fail "empty text"
    grep -qF -- "$(head -1 <<<"$body")" <(tr -d '\r' <"$entries") || fail "text not from $entries"
    keys "$window" Return
    status="$(finish)"
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
missing-file | empty-file | utf16-file | folder-in-place)
    case "$case_name" in
    missing-file) reason="does not exist" ;;
    empty-file) : >"$work/tavrel.txt"; reason="is empty" ;;
    utf16-file) printf '\xff\xfeH\x00i\x00' >"$work/tavrel.txt"; reason="UTF-16" ;;
    folder-in-place) mkdir "$work/tavrel.txt"; reason="is a folder" ;;
    esac
    start
    box="$(window_named Merivane)"
    grep -q "$work/tavrel.txt" "$work/stderr" || fail "standard error does not name the file"
    grep -q "$reason" "$work/stderr" || fail "standard error does not say \"$reason\""
    # The one window is the report; the main window never shows.
    [ "$(xdotool search --onlyvisible --name '^Merivane$' | wc -l)" -eq 1 ] || fail "more than one window"
    keys "$box" Return
    status="$(finish)"
    [ "$status" -ne 0 ] || fail "exit status 0 after a failure"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS [$case_name]"
