#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Wayland end to end: the real program as a Wayland client of weston (whose
# output is a window on a private X server, so that keys can be sent to it),
# with a two-entry file. It must show one of the two entries, read back over
# AT-SPI, and Enter must end it with status 0.
#   wayland.sh PROGRAM
set -euo pipefail
program="$1"

if [ -z "${MERIVANE_WAYLAND_INNER:-}" ]; then
    export MERIVANE_WAYLAND_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/../../scripts/xserver.sh"

work="$(mktemp -d)"
pids=()
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    merivane_xserver_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL [wayland]: $*" >&2
    [ -s "$work/stderr" ] && { echo "--- the program's stderr:" >&2; cat "$work/stderr" >&2; }
    [ -s "$work/weston.log" ] && { echo "--- weston:" >&2; tail -20 "$work/weston.log" >&2; }
    exit 1
}

merivane_xserver_start 1280x1024x24
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=merivane-test --width=1024 --height=768 \
    --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/merivane-test" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/merivane-test" ] || fail "weston did not start"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)

cp "$program" "$work/merivane"
printf 'Alpha\r\n \r\nBeta' >"$work/tavrel.txt"
# Qt's own switches: its Wayland platform, and the accessibility bridge that a
# desktop's settings store would turn on.
env -u DISPLAY WAYLAND_DISPLAY=merivane-test QT_QPA_PLATFORM=wayland \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/merivane" >"$work/stdout" 2>"$work/stderr" &
app_pid=$!

tree=""
for _ in $(seq 50); do
    tree="$(/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" 2>/dev/null || true)"
    grep -q '^ *text|Entry|' <<<"$tree" && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.2
done
text="$(sed -n 's/^ *text|Entry|\([^|]*\)|.*/\1/p' <<<"$tree")"
if [ "$text" != '\nBeta' ] && [ "$text" != '\nAlpha\n \n' ]; then
    fail "unexpected text: $text"$'\n'"$tree"
fi

# Keys reach the Wayland client through weston's window.
xdotool mousemove 500 400 key Return
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Enter did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS [wayland]"
