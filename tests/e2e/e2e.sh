#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end: the real program, copied with a fixture entry file into a fresh
# folder, under a private X server; driven with xdotool, read back with xclip.
#   e2e.sh PROGRAM CASE
set -euo pipefail

program="$1"
case_name="$2"

source "$(dirname "$0")/../../scripts/session.sh"
source "$(dirname "$0")/program.sh"

# The real window system, whatever the rest of the suite uses.
unset QT_QPA_PLATFORM
app_pid=""
merivane_session_start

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

case "$case_name" in
primary-right | primary-left)
    # Two monitors side by side, the primary one (starred) on the right or
    # the left, under a window manager that tells frame sizes in advance.
    merivane_xserver_start 2560x1080x24
    if [ "$case_name" = primary-right ]; then
        xrandr --setmonitor small 640/170x480/130+0+0 none >/dev/null
        xrandr --setmonitor '*big' 1920/500x1080/280+640+0 none >/dev/null
    else
        xrandr --setmonitor '*big' 1920/500x1080/280+0+0 none >/dev/null
        xrandr --setmonitor small 640/170x480/130+1920+0 none >/dev/null
    fi
    merivane_window_manager _NET_REQUEST_FRAME_EXTENTS openbox || fail "openbox did not start"
    ;;
late-frame)
    # A window manager that answers late: openbox stopped before the program
    # starts, so that the frame's size is not known before the window shows.
    merivane_xserver_start 1024x768x24
    merivane_window_manager _NET_REQUEST_FRAME_EXTENTS openbox || fail "openbox did not start"
    wm_pid="${MERIVANE_PIDS[-1]}"
    kill -STOP "$wm_pid"
    ;;
twm)
    # A window manager that tells no frame size beforehand at all.
    merivane_xserver_start 1024x768x24
    twm >/dev/null 2>&1 &
    merivane_track $!
    # twm is ready once it has made its icon manager or any window of its own.
    for _ in $(seq 50); do
        xwininfo -root -children | grep -qE '^ +[0-9]+ child' && break
        sleep 0.1
    done
    ;;
no-display) ;;
*) merivane_xserver_start 1024x768x24 ;;
esac

sep=$'\r\n \r\n'
if [ "$case_name" = installed ]; then
    run="$program"
else
    merivane_place_program "$program" "$work/merivane"
    run="$work/merivane"
fi

start() {
    "$run" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
    merivane_track "$app_pid"
}

# The id of the first window titled exactly $1, waiting up to 10 s.
window_named() {
    merivane_wait_window "$1" "$app_pid" 100 0.1 && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing \"$1\""
    fail "no window titled \"$1\""
}

keys() {
    xdotool windowfocus --sync "$1"
    shift
    xdotool key --delay 60 "$@"
}

# Waits for the program to end; sets `status` to its exit status.
finish() {
    merivane_wait_end "$app_pid" || fail "the program did not end"
    app_pid=""
}

# The text box's whole text, through the clipboard (focus starts on OK).
shown_text() {
    local window="$1"
    keys "$window" Tab Tab Tab ctrl+a ctrl+c
    merivane_clipboard_text 30 0.1
}

geometry_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width/{w=$2}/Height/{h=$2}END{print x, y, w, h}'
}

# The outer frame around the window $1, as "X Y WIDTH HEIGHT" with its
# border: its ancestor that is a child of the root window, or the window
# itself. (xwininfo places a window by its border's outer corner, and gives
# its size without the border.)
frame_of() {
    local id="$1" root parent
    root="$(xwininfo -root | awk '/Window id:/{print $4}')"
    while parent="$(xwininfo -id "$id" -tree | awk '/Parent window id:/{print $4}')" &&
        [ -n "$parent" ] && [ "$((parent))" != "$((root))" ]; do
        id="$parent"
    done
    xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}
        /Width/{w=$2}/Height/{h=$2}/Border width/{b=$3}END{print x, y, w + 2 * b, h + 2 * b}'
}

# Returns once any move the program asked for so far has been made: the
# window manager has dealt with every request before one made now. twm keeps
# no desktops to be asked about, so there a pause stands in for its answer.
settled() {
    merivane_window_manager_answered || sleep 0.5
}

# Whether the frame "X Y WIDTH HEIGHT" stands centred on the 1024 x 768 screen,
# to the half pixel.
centred() {
    local x="$1" y="$2" w="$3" h="$4"
    local dx=$((2 * x - (1024 - w))) dy=$((2 * y - (768 - h)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

case "$case_name" in
low-memory | few-file-handles | process-limit | stack-limit)
    # Under every limit tried, the program either shows its window drawn
    # exactly as with no limit, which Enter then ends with status 0, or ends
    # at once with status 1 and one line of words naming the limit (or, below
    # what the system's loader needs, with its own words and status 127);
    # never a hang, a crash or a window drawn wrong. Where it refuses, it says what it
    # needs ("needs N"): there, and a little above, the window must show.
    printf 'Only entry' >"$work/tavrel.txt"
    # under SETUP...: runs the program after the shell commands SETUP; sets
    # `outcome` to "window", "words" or what went wrong, and `needs`.
    under() {
        timeout 15 bash -c "${1:-:}"'; exec "$0"' "$run" >"$work/stdout" 2>"$work/stderr" &
        app_pid=$!
        local window=""
        window="$(merivane_wait_window Merivane "$app_pid" 500 0.02)" || window=""
        if [ -n "$window" ]; then
            # Drawn once it has been painted: the same picture twice running.
            local _ previous=""
            for _ in $(seq 30); do
                import -window "$window" "$work/shot.png" 2>/dev/null || true
                [ -n "$previous" ] && cmp -s "$work/shot.png" "$previous" && break
                cp "$work/shot.png" "$work/previous.png"
                previous="$work/previous.png"
                sleep 0.1
            done
            xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
        fi
        status=0
        wait "$app_pid" || status=$?
        app_pid=""
        needs="$(sed -n 's/.* needs \([0-9,]*\).*/\1/p' "$work/stderr" | tr -d , | head -1)"
        if [ -n "$window" ]; then
            if [ "$status" -ne 0 ]; then
                outcome="its window, then status $status"
            elif [ -n "${reference:-}" ] &&
                ! compare -metric AE "$reference" "$work/shot.png" null: 2>/dev/null; then
                cp "$work/shot.png" "$work/misdrawn.png"
                outcome="its window drawn otherwise than with no limit (kept in $work/misdrawn.png)"
            else
                outcome=window
            fi
        elif [ "$status" -eq 1 ] && [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
            grep -q '^merivane: .*(ulimit -[a-z]).* Raise that limit' "$work/stderr"; then
            outcome=words
        elif { [ "$status" -eq 127 ] && ! grep -q '^merivane:' "$work/stderr"; } ||
            { [ "$status" -eq 1 ] && grep -q '^libgomp: Out of memory' "$work/stderr"; }; then
            # Below what the system's loader needs to map the libraries (status
            # 127: "error while loading shared libraries", "cannot allocate TLS
            # data structures"), or what a library's own start needs (Debian
            # 13's libgomp), they say so themselves, before the program runs.
            outcome=loader
        else
            outcome="no window, status $status, and $(wc -l <"$work/stderr") lines: $(head -c 300 "$work/stderr")"
        fi
    }
    # expect WHERE OUTCOME...: the outcome must be one of those given.
    expect() {
        local where="$1" allowed
        shift
        for allowed in "$@"; do
            [ "$outcome" = "$allowed" ] && return 0
        done
        fail "$where: $outcome"
    }
    # The picture with no limit, to compare each window with.
    under ''
    expect "with no limit" window
    cp "$work/shot.png" "$work/reference.png"
    reference="$work/reference.png"
    case "$case_name" in
    low-memory)
        # Every megabyte from 40 to 300 MB of address space: refusals are
        # quick, and so every one is tried; then where the program says it
        # needs, and above, on every processor and on one.
        for limit in $(seq 40000 1000 300000); do
            under "ulimit -v $limit"
            expect "with ulimit -v $limit" window words loader
        done
        under "ulimit -v 300000"
        [ "$outcome" = words ] && [ -n "$needs" ] || fail "with ulimit -v 300000 it says no need: $(cat "$work/stderr")"
        needed="$needs"
        for limit in "$needed" $((needed + 1000)) $((needed + needed / 2)) $((2 * needed)); do
            for cpus in all one; do
                if [ "$cpus" = one ]; then
                    under "ulimit -v $limit; exec taskset -c 0 \"\$0\""
                else
                    under "ulimit -v $limit"
                fi
                expect "with ulimit -v $limit (processors: $cpus), where it needs $needed KB" window
            done
        done
        under "ulimit -v $((needed - 1))"
        expect "with ulimit -v $((needed - 1)), below the $needed KB it needs" words
        echo "with the address space limited: words below $needed KB, the window drawn right from there"
        ;;
    few-file-handles)
        # 0 to 20 handles free under limits of 16, 64 and 1,024 (every one
        # the shell had beyond the standard three closed first), then enough.
        for limit in 16 64 1024; do
            for free in $(seq 0 20) 40; do
                [ "$free" -le $((limit - 3)) ] || continue
                under "ulimit -n $limit
                    for fd in \$(ls /proc/\$\$/fd); do [ \"\$fd\" -gt 2 ] && eval \"exec \$fd>&-\"; done
                    for ((fd = 3; fd < $((limit - free)); fd++)); do eval \"exec \$fd</dev/null\"; done"
                if [ "$free" -eq 40 ]; then
                    expect "with $free of $limit handles free" window
                else
                    expect "with $free of $limit handles free" window words loader
                fi
            done
        done
        ;;
    process-limit)
        # Root is held to no limit on processes, but the program reads the
        # limit whoever runs it; as nobody too, where it holds.
        as=""
        if [ "$(id -u)" -eq 0 ]; then
            chmod 755 "$work"
            as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
        fi
        for limit in 1 2 8 15; do
            under "exec $as prlimit --nproc=$limit \"\$0\""
            expect "with ulimit -u $limit" words
            grep -q "may run only $limit processes (ulimit -u)" "$work/stderr" ||
                fail "with ulimit -u $limit the limit is not named: $(cat "$work/stderr")"
        done
        ;;
    stack-limit)
        for limit in 64 96 128 256; do
            under "ulimit -s $limit"
            expect "with ulimit -s $limit" window words
        done
        under "ulimit -s 64"
        [ -n "$needs" ] || fail "with ulimit -s 64 it says no need: $(cat "$work/stderr")"
        needed="$needs"
        for limit in "$needed" $((2 * needed)); do
            under "ulimit -s $limit"
            expect "with ulimit -s $limit, where it needs $needed KB" window
        done
        ;;
    esac
    ;;
asked-once | asked-once-bare)
    # The X server is asked what the program needs to know once: after the
    # window is placed, twelve Tab presses and a repaint make no request that
    # waits for a reply (InternAtom, GetProperty), and a move none but Qt's
    # own one read of the frame the window manager tells again; under openbox
    # and with no window manager at all. xtrace stands between the program
    # and the server and logs every request.
    [ "$case_name" = asked-once ] &&
        { merivane_window_manager _NET_ACTIVE_WINDOW openbox || fail "openbox did not start"; }
    printf 'Only entry' >"$work/tavrel.txt"
    traced="$(xdpyinfo | sed -n 's/^name of display: *:\([0-9]*\).*/\1/p')"
    traced=$((traced + 100))
    # xtrace passes no file handles on, so Qt's shared-memory images, which
    # hand the server one, are left to Qt's own switch off.
    QT_XCB_NO_MITSHM=1 xtrace -D ":$traced" -d "$DISPLAY" -n -o "$work/xtrace.log" "$run" \
        >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
    merivane_track "$app_pid"
    window="$(window_named Merivane)"
    settled
    # answered: returns once the program has dealt with every event before
    # (the clipboard's owner answers from its event loop alone).
    copies=0
    answered() {
        copies=$((copies + 1))
        printf '' | xclip -selection clipboard
        keys "$window" ctrl+c
        [ -n "$(merivane_clipboard_text 30 0.1)" ] || fail "nothing came through the clipboard"
    }
    # asked_since LINE: the requests with a reply after line LINE of the log.
    asked_since() {
        tail -n +"$(($1 + 1))" "$work/xtrace.log" | grep -E 'Request\([0-9]+\): (InternAtom|GetProperty)\b' || true
    }
    # From OK to the box, whose text Ctrl+C copies.
    keys "$window" Tab Tab Tab ctrl+a
    answered
    before="$(wc -l <"$work/xtrace.log")"
    # Three times round the four controls that take the focus, back to the box.
    keys "$window" Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
    xrefresh
    answered
    asked="$(asked_since "$before")"
    [ -z "$asked" ] || fail "after the window was placed, twelve Tabs and a repaint asked the server: $asked"
    before="$(wc -l <"$work/xtrace.log")"
    xdotool windowmove "$window" 40 30
    answered
    asked="$(asked_since "$before")"
    [ -z "$asked" ] || [ "$(grep -c . <<<"$asked")" -eq 1 ] && grep -q '_NET_FRAME_EXTENTS' <<<"${asked:-_NET_FRAME_EXTENTS}" ||
        fail "after the window was placed, a move asked the server: $asked"
    keys "$window" Tab Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
idle)
    # Sitting still, the main window and then the About window make no
    # system call in 20 s each: nothing polls, no timer runs. The two spans
    # follow each other, so that a timer of Qt's own 30 s (its pixmap
    # cache's, its thread pool's) falls in one of them.
    merivane_window_manager _NET_ACTIVE_WINDOW openbox || fail "openbox did not start"
    printf 'Only entry' >"$work/tavrel.txt"
    start
    window="$(window_named Merivane)"
    settled
    calls="$(merivane_calls_when_still "$app_pid" 20)" || fail "the main window never sat still: $calls"
    [ -z "$calls" ] || fail "the main window, sitting still, made $(wc -l <<<"$calls") system calls in 20 s: $(head -5 <<<"$calls")"
    keys "$window" Tab Return
    about="$(window_named About)"
    calls="$(merivane_calls_when_still "$app_pid" 20)" || fail "the About window never sat still: $calls"
    [ -z "$calls" ] || fail "the About window, sitting still, made $(wc -l <<<"$calls") system calls in 20 s: $(head -5 <<<"$calls")"
    keys "$about" Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^About$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    keys "$window" shift+Tab Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
crash)
    # A crash is a crash, under a memory limit too: the signal is the status,
    # and no words blame the limit.
    printf 'Only entry' >"$work/tavrel.txt"
    bash -c 'ulimit -v 2000000; exec "$0"' "$run" >"$work/stdout" 2>"$work/stderr" &
    app_pid=$!
    merivane_track "$app_pid"
    window_named Merivane >/dev/null
    kill -SEGV "$app_pid"
    finish
    [ "$status" -eq 139 ] || fail "after SIGSEGV under ulimit -v 2000000: status $status, not 139"
    ! grep -q '^merivane:' "$work/stderr" || fail "after SIGSEGV it said: $(cat "$work/stderr")"
    ;;
late-frame | twm)
    # Framed only after it has shown: centred by its frame once the frame is
    # there, and then left where it is.
    printf 'Only entry' >"$work/tavrel.txt"
    start
    if [ "$case_name" = late-frame ]; then
        sleep 1
        kill -CONT "$wm_pid"
    fi
    window="$(window_named Merivane)"
    frame=""
    for _ in $(seq 50); do
        frame="$(frame_of "$window")"
        # shellcheck disable=SC2086 # four numbers
        [ "$frame" != "$(geometry_of "$window")" ] && centred $frame && break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ "$frame" != "$(geometry_of "$window")" ] || fail "no frame around the window"
    # shellcheck disable=SC2086
    centred $frame || fail "frame at $frame (x y width height) is not centred on 1024 x 768"
    settled
    [ "$(frame_of "$window")" = "$frame" ] || fail "moved again, from $frame to $(frame_of "$window")"
    if [ "$case_name" = late-frame ]; then
        # Then the user drags it by its title bar, 100 pixels right and 60
        # down, and there it stays. (twm grabs the whole server while it
        # moves a window, which would stop xdotool itself.)
        read -r fx fy _ _ <<<"$frame"
        read -r _ wy _ _ <<<"$(geometry_of "$window")"
        grab_x=$((fx + 60)) grab_y=$(((fy + wy) / 2))
        timeout 10 xdotool mousemove "$grab_x" "$grab_y" mousedown 1 ||
            fail "xdotool could not press on the title bar"
        for step in 1 2 3 4 5; do
            timeout 10 xdotool mousemove "$((grab_x + 20 * step))" "$((grab_y + 12 * step))" ||
                fail "xdotool could not move the pointer"
        done
        # As a hand would, the button is held until the window manager has
        # followed (it reads the button's state as it moves the frame).
        dragged="$((fx + 100)) $((fy + 60))"
        for _ in $(seq 50); do
            read -r x y _ _ <<<"$(frame_of "$window")"
            [ "$x $y" = "$dragged" ] && break
            sleep 0.1
        done
        timeout 10 xdotool mouseup 1 || fail "xdotool could not let go of the button"
        [ "$x $y" = "$dragged" ] || fail "dragged from $frame to $dragged, the frame is at $x $y"
        settled
        read -r x y _ _ <<<"$(frame_of "$window")"
        [ "$x $y" = "$dragged" ] || fail "moved back after the user moved it: from $dragged to $x $y"
    fi
    keys "$window" Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
shows-entry-and-enter-ends)
    # Two entries: the draw shows one of exactly two texts.
    printf 'Alpha%sBeta' "$sep" >"$work/tavrel.txt"
    start
    window="$(window_named Merivane)"
    # Centred to the half pixel: an odd difference rounds either way.
    # shellcheck disable=SC2046 # four numbers
    centred $(geometry_of "$window") || fail "window at $(geometry_of "$window") is not centred"
    text="$(shown_text "$window"; echo x)"
    text="${text%x}"
    if [ "$text" != $'\nBeta' ] && [ "$text" != $'\nAlpha\n \n' ]; then
        fail "unexpected text: $(printf '%q' "$text")"
    fi
    # Focus is in the text box now: Enter still presses OK.
    keys "$window" Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
script-without-font)
    # An entry in a script that no installed face shapes (Devanagari, here):
    # its window, and Qt's warning for it once, not once for every face.
    printf '\xe0\xa4\xa8\xe0\xa4\xae\xe0\xa4\xb8\xe0\xa5\x8d\xe0\xa4\xa4\xe0\xa5\x87' >"$work/tavrel.txt"
    start
    window="$(window_named Merivane)"
    keys "$window" Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    said="$(grep -c 'OpenType support missing' "$work/stderr" || true)"
    [ "$said" -le 1 ] || fail "Qt's warning on the script said $said times"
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
    # Focus is back on About...; on to the box's frame, where Enter presses OK.
    keys "$window" Tab Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
primary-right | primary-left)
    # Centred by its frame on the primary monitor, and never moved after it
    # first appears.
    printf 'Only entry' >"$work/tavrel.txt"
    start
    # Looked for often, to catch where it first appears.
    window="$(merivane_wait_window Merivane "$app_pid" 500 0.01)" || fail "no window"
    read -r first_x first_y _ _ < <(geometry_of "$window")
    settled
    read -r x y w h < <(geometry_of "$window")
    [ "$first_x,$first_y" = "$x,$y" ] || fail "first seen at $first_x,$first_y, then moved to $x,$y"
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    monitor_x=0
    [ "$case_name" = primary-right ] && monitor_x=640
    frame_x=$((x - left)) frame_y=$((y - top))
    frame_w=$((w + left + right)) frame_h=$((h + top + bottom))
    dx=$((2 * (frame_x - monitor_x) - (1920 - frame_w))) dy=$((2 * frame_y - (1080 - frame_h)))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
        fail "frame at $frame_x,$frame_y size ${frame_w}x$frame_h is not centred on the primary monitor"
    # The window manager is told: move and close, nothing else.
    xprop -id "$window" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x24, 0x1a' ||
        fail "window hints: $(xprop -id "$window" _MOTIF_WM_HINTS)"
    # And openbox allows neither resizing nor maximising. (It keeps minimising
    # whatever a window asks: it ignores the Motif bits for its buttons.)
    allowed="$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)"
    grep -q '_NET_WM_ACTION_CLOSE' <<<"$allowed" || fail "openbox does not allow closing: $allowed"
    if grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$allowed"; then
        fail "openbox allows resizing or maximising: $allowed"
    fi
    keys "$window" Return
    finish
    [ "$status" -eq 0 ] || fail "exit status $status"
    ;;
no-display)
    # No display at all, then one that cannot be opened: one plain line, status 1.
    printf 'Only entry' >"$work/tavrel.txt"
    for display in "" ":97"; do
        status=0
        env -u WAYLAND_DISPLAY DISPLAY="$display" "$run" >"$work/stdout" 2>"$work/stderr" || status=$?
        [ "$status" -eq 1 ] || fail "exit status $status with DISPLAY=\"$display\""
        grep -q "needs a graphical desktop" "$work/stderr" || fail "no plain word on standard error"
        if [ -n "$display" ]; then
            grep -q "display \"$display\" named by DISPLAY could not be opened" "$work/stderr" ||
                fail "the display is not named"
        fi
        [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "more than one line on standard error"
    done
    # A Wayland display named, but not the folder it lies in: the folder is
    # what is missing. (libwayland says a line of its own as well.)
    status=0
    env -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0 "$run" >"$work/stdout" \
        2>"$work/stderr" || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status without XDG_RUNTIME_DIR"
    grep -q '"wayland-0" named by WAYLAND_DISPLAY could not be found: XDG_RUNTIME_DIR, the folder that holds it, is not set' \
        "$work/stderr" || fail "the missing XDG_RUNTIME_DIR is not named"
    ;;
platform-failure)
    # A display that works, and a window system that does not start for
    # another reason: Qt's own words in one line, status 1, and the display
    # not blamed.
    printf 'Only entry' >"$work/tavrel.txt"
    mkdir -m 700 "$work/runtime" "$work/broken"
    printf 'not a library' >"$work/broken/libQt6XcbQpa.so.6"
    tries=(
        "unknown platform|bogus|env QT_QPA_PLATFORM=bogus"
        "no Wayland compositor|wayland|env QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=merivane-none"
        "plugin that does not load|xcb|env QT_QPA_PLATFORM=xcb LD_LIBRARY_PATH=$work/broken"
    )
    for try in "${tries[@]}"; do
        IFS='|' read -r what named how <<<"$try"
        status=0
        $how "$run" >"$work/stdout" 2>"$work/stderr" || status=$?
        [ "$status" -eq 1 ] || fail "$what: exit status $status"
        grep -q "^merivane: Merivane could not start its window system: .*$named" "$work/stderr" ||
            fail "$what: Qt's reason is not given"
        if grep -q "needs a graphical desktop" "$work/stderr"; then
            fail "$what: the display is blamed"
        fi
        [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$what: more than one line on standard error"
    done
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
    finish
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
    finish
    [ "$status" -ne 0 ] || fail "exit status 0 after a failure"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS [$case_name]"
