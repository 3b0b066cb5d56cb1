#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Wayland end to end: the real program as a Wayland client of weston (whose
# output is a window on a private X server, so that keys and clicks can be
# sent to it and the screen read back).
#   wayland.sh PROGRAM
# - With a two-entry file it must show one of the two entries, read back over
#   AT-SPI, and Enter must end it with status 0.
# - Its title bars, in Form1, the About window and the failure box, have a
#   close box and no other button; dragging the caption moves the window, and
#   the close box closes it.
# - Sitting still, the main window and the About window make no system call.
set -euo pipefail
program="$1"

here="$(dirname "$0")"
source "$here/../../scripts/session.sh"
merivane_own_bus "$0" "$@"
source "$here/program.sh"

app_pid=""
merivane_session_start
fail() {
    echo "FAIL [wayland]: $*" >&2
    [ -s "$work/stderr" ] && { echo "--- the program's stderr:" >&2; cat "$work/stderr" >&2; }
    [ -s "$work/weston.log" ] && { echo "--- weston:" >&2; tail -20 "$work/weston.log" >&2; }
    exit 1
}

merivane_xserver_start 1280x1024x24
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No clock in weston's panel: the screens compared before and after the About
# window would differ where its minute turned over.
printf '[shell]\nclock-format=none\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --socket=merivane-test \
    --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
merivane_track $!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/merivane-test" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/merivane-test" ] || fail "weston did not start"

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
merivane_track $!

# The program with what the build puts beside it (its title bar plugin).
mkdir "$work/app"
merivane_place_program "$program" "$work/app/merivane"
[ -d "$(dirname "$program")/plugins" ] && cp -r "$(dirname "$program")/plugins" "$work/app/"

# Starts the program under weston, with `$1` as its entry file or none.
start() {
    rm -f "$work/app/tavrel.txt"
    [ "$#" -gt 0 ] && printf '%s' "$1" >"$work/app/tavrel.txt"
    # Qt's own switches: its Wayland platform, and the accessibility bridge
    # that a desktop's settings store would turn on.
    env -u DISPLAY WAYLAND_DISPLAY=merivane-test QT_QPA_PLATFORM=wayland \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/merivane" >"$work/stdout" \
        2>"$work/stderr" &
    app_pid=$!
    merivane_track "$app_pid"
}

# Waits for the program to end; sets `status` to its exit status.
finish() {
    merivane_wait_end "$app_pid" || fail "$1 did not end the program"
    app_pid=""
}

# The screen as weston shows it, checked by titlebar.py MODE, retried for up
# to `tries` times 0.2 s; prints what titlebar.py printed, or returns 1 with
# what it said in $work/seen.
look() {
    local answer="" tries="${2:-25}"
    # The pointer in the output's bottom right corner, where the little of it
    # that weston draws cannot cover a title bar.
    point 1020 765
    for _ in $(seq "$tries"); do
        # shellcheck disable=SC2086 # $1 is the mode and its expectations
        if answer="$(import -window root -crop 1024x768+0+0 -depth 8 ppm:- |
            /usr/bin/python3 "$here/titlebar.py" $1 2>"$work/seen")"; then
            echo "$answer"
            return 0
        fi
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    return 1
}

# The screen as weston shows it, into FILE (PPM).
screen() {
    import -window root -crop 1024x768+0+0 -depth 8 ppm:"$1"
}

# How FILE and OTHER (PPM) differ, or nothing where they are the same.
difference() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
def pixels(path):
    data = open(path, "rb").read()
    # A binary PPM: P6, width, height, maximum, one byte of white space.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    return int(fields[1]), data[at + 1:]
width, a = pixels(sys.argv[1])
_, b = pixels(sys.argv[2])
differ = [i // 3 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3]]
if differ:
    xs = [i % width for i in differ]
    ys = [i // width for i in differ]
    print(f"{len(differ)} pixels differ, within {min(xs)},{min(ys)} to {max(xs)},{max(ys)}")
PY
}

# Waits up to 5 s for the screen to be FILE's again, pixel for pixel; fails
# with how many pixels differ, where, and both screens kept, for `$2`.
same_as() {
    local differs=""
    for _ in $(seq 25); do
        screen "$work/now.ppm"
        differs="$(difference "$1" "$work/now.ppm")"
        [ -z "$differs" ] && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.2
    done
    cp "$1" "${TMPDIR:-/tmp}/merivane-wayland-before.ppm"
    cp "$work/now.ppm" "${TMPDIR:-/tmp}/merivane-wayland-after.ppm"
    fail "$2 is not drawn as before: $differs (the screens: ${TMPDIR:-/tmp}/merivane-wayland-before.ppm, -after.ppm)"
}

# Waits up to 5 s for the screen to differ from OLD and then hold still (the
# same twice running), and keeps it in NEW; fails for `$3`.
changed_from() {
    local previous=""
    for _ in $(seq 25); do
        screen "$2"
        if [ -n "$(difference "$1" "$2")" ]; then
            [ -n "$previous" ] && [ -z "$(difference "$previous" "$2")" ] && return 0
            cp "$2" "$work/previous.ppm"
            previous="$work/previous.ppm"
        fi
        sleep 0.2
    done
    fail "the screen did not change and settle after $3"
}

# As look, for up to 5 s, failing with what was seen and `$2`.
seen() {
    if ! look "$1"; then
        screen "$work/seen.ppm"
        convert "$work/seen.ppm" "${TMPDIR:-/tmp}/merivane-wayland-failed.png" 2>/dev/null || true
        fail "$2: $(cat "$work/seen") (the screen: ${TMPDIR:-/tmp}/merivane-wayland-failed.png)"
    fi
}

# Puts the pointer at X Y on weston's output. weston's X11 window follows the
# pointer by its motion from where it last entered, so the pointer leaves the
# window and comes back: entering gives weston the position itself.
point() {
    xdotool mousemove --sync 1200 1000
    xdotool mousemove --sync "$1" "$2"
}

click() {
    point "$1" "$2"
    xdotool click 1
}

# Clicks X Y until the screen shows MODE (as look), for up to 5 tries, and
# prints what look printed; fails with `$4` when it never does.
click_until() {
    local answer _
    for _ in 1 2 3 4 5; do
        click "$1" "$2"
        answer="$(look "$3" 10)" && { echo "$answer"; return 0; }
    done
    fail "$4: $(cat "$work/seen")"
}

# Clicks the close box of the window the screen shows as MODE (as look)
# until the program ends, for up to 5 tries of 2 s, finding the box anew for
# each: on a busy machine weston may not yet have passed the pointer's entry
# on when the first click comes, and a window may still take its final size
# after it first shows (a message box does), which moves its close box.
# Fails with `$2` when it never ends.
close_box() {
    local _ tick close_x close_y answer
    for _ in 1 2 3 4 5; do
        answer="$(look "$1" 10)" || break
        read -r close_x close_y _ <<<"$answer"
        click "$close_x" "$close_y"
        for tick in $(seq 20); do
            kill -0 "$app_pid" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        import -window root -crop 1024x768+0+0 "$work/screen.png" 2>/dev/null &&
            cp "$work/screen.png" "${TMPDIR:-/tmp}/merivane-wayland-failed.png"
        fail "$2 did not end the program (the screen: ${TMPDIR:-/tmp}/merivane-wayland-failed.png; last seen: $(cat "$work/seen"))"
    fi
    finish "$2"
}

# --- An entry, and Enter ends it.
start $'Alpha\r\n \r\nBeta'
tree=""
for _ in $(seq 50); do
    tree="$(/usr/bin/python3 "$here/atspi_tree.py" 2>/dev/null || true)"
    grep -q '^ *text|Entry|' <<<"$tree" && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing its window"
    sleep 0.2
done
text="$(sed -n 's/^ *text|Entry|\([^|]*\)|.*/\1/p' <<<"$tree")"
if [ "$text" != '\nBeta' ] && [ "$text" != '\nAlpha\n \n' ]; then
    fail "unexpected text: $text"$'\n'"$tree"
fi
# Sitting still, the main window makes no system call in 20 s.
calls="$(merivane_calls_when_still "$app_pid" 20)" || fail "the main window never sat still: $calls"
[ -z "$calls" ] || fail "the main window, sitting still, made $(wc -l <<<"$calls") system calls in 20 s: $(head -5 <<<"$calls")"
# Enter goes to the window weston has made active, which on a busy machine
# it may not be yet: its caption is clicked until it is.
answer="$(seen window "the window before Enter")"
read -r _ _ band_x band_y _ <<<"$answer"
click_until "$band_x" "$band_y" active "the window, clicked before Enter" >/dev/null
# Keys reach the Wayland client through weston's window, under the pointer.
point 1020 765
xdotool key Return
finish Enter
[ "$status" -eq 0 ] || fail "exit status $status after Enter"

# --- The title bars of Form1 and the About window: one close box each.
# At 96 dpi a caption band is as wide as its window's interior: 7476 and 5100
# twips.
start $'Alpha'
answer="$(seen window "Form1's title bar")"
read -r _ _ band_x band_y _ <<<"$answer"
answer="$(click_until "$band_x" "$band_y" "active --width 498" "Form1's title bar, once clicked")"
read -r _ _ band_x band_y _ <<<"$answer"

# Dragging the caption moves the window with the pointer, and a second drag
# straight after, with no motion between them, moves it again. The move
# starts once the program has seen the press and asked weston for it, so a
# busy machine gets a longer pause before the pointer moves, and another try.
drag() {
    xdotool mousedown 1
    sleep "$1"
    for _ in 1 2 3 4; do
        xdotool mousemove_relative -- 10 -5
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
}
moved=""
for pause in 0.3 1 2; do
    point "$band_x" "$band_y"
    drag "$pause"
    drag "$pause"
    if answer="$(look "active --width 498 --band $((band_x + 80)) $((band_y - 40))" 10)"; then
        moved=1
        break
    fi
    # Wherever it went, the next try starts from there.
    answer="$(seen "active --width 498" "Form1, after a drag")"
    read -r _ _ band_x band_y _ <<<"$answer"
done
[ -n "$moved" ] || fail "dragging the caption twice by 40 px right and 20 px up: $(cat "$work/seen")"
read -r close_x close_y _ <<<"$answer"

# The About window has its own, and its close box closes it. Then Form1 is
# drawn again as it was before, every pixel: its caption active again, and
# nothing of the About window or of a second caption left in it.
point 1020 765
screen "$work/focus-on-ok.ppm"
xdotool key Tab
# Once the focus has moved to About... and the window is drawn so.
changed_from "$work/focus-on-ok.ppm" "$work/before.ppm" "the focus moving to About..."
xdotool key space
answer="$(seen "active --width 340" "the About window's title bar")"
read -r about_close_x about_close_y _ <<<"$answer"
# Sitting still, with the About window open over the main one, the program
# makes no system call in 20 s: no timer looks at the title bars.
point 1200 1000
calls="$(merivane_calls_when_still "$app_pid" 20)" || fail "the About window never sat still: $calls"
[ -z "$calls" ] || fail "the About window, sitting still, made $(wc -l <<<"$calls") system calls in 20 s: $(head -5 <<<"$calls")"
click_until "$about_close_x" "$about_close_y" "active --width 498" \
    "Form1, after the About window's close box" >/dev/null
same_as "$work/before.ppm" "Form1 after the About window closed"

# Form1's close box ends the program.
close_box "active --width 498" "Form1's close box"
[ "$status" -eq 0 ] || fail "exit status $status after Form1's close box"

# --- The failure box has the same title bar, and its close box ends it.
start
answer="$(seen window "the failure box's title bar")"
read -r _ _ band_x band_y _ <<<"$answer"
click_until "$band_x" "$band_y" active "the failure box's title bar, once clicked" >/dev/null
close_box active "the failure box's close box"
[ "$status" -ne 0 ] || fail "exit status 0 after a failure"
echo "PASS [wayland]"
