# SPDX-License-Identifier: MIT
# A work folder and the processes a script starts, all ended on every exit.
#   source scripts/session.sh
#   merivane_own_bus "$0" "$@"  # first of all: runs the script again, once, in a
#                               # D-Bus session bus of its own (dbus-run-session)
#   merivane_session_start      # makes the folder in `work`; the clean-up runs on exit
#   merivane_track PID...       # ends PID (by its id) at the clean-up
#   merivane_at_exit COMMAND... # runs COMMAND at the clean-up (wineserver -k, say)
#   merivane_window_manager ATOM COMMAND...
#                               # starts a window manager, tracked, and waits up
#                               # to 10 s until it lists ATOM as supported, then
#                               # until it answers requests
#   merivane_window_manager_answered
#                               # returns once it has dealt with every request
#                               # made so far
# The clean-up always finishes, whatever has already ended and however the
# script stops: each tracked process that still runs is asked to end, then
# killed when it has not within 2 s (one already reaped is left alone: its
# number may be another program's by now); then the hooks run, the X server
# of scripts/xserver.sh stops, and the work folder goes.
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"

MERIVANE_PIDS=()
MERIVANE_AT_EXIT=()
work=""

merivane_own_bus() {
    [ "${MERIVANE_OWN_BUS:-}" = "$1" ] && return 0
    export MERIVANE_OWN_BUS="$1"
    exec dbus-run-session -- "$@" 2>&1
}

merivane_session_start() {
    work="$(mktemp -d)"
    trap merivane_cleanup EXIT
}

merivane_track() {
    MERIVANE_PIDS+=("$@")
}

merivane_at_exit() {
    MERIVANE_AT_EXIT+=("$(printf '%q ' "$@")")
}

merivane_window_manager() {
    local atom="$1" _
    shift
    "$@" >/dev/null 2>&1 &
    merivane_track $!
    local listed=""
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "$atom"; then
            listed=1
            break
        fi
        sleep 0.1
    done
    [ -n "$listed" ] || return 1
    # A manager lists what it supports before it has taken over the screen and
    # answers requests: it is ready once it has switched to another desktop
    # when asked, and back.
    xprop -root _NET_SUPPORTED | grep -q _NET_CURRENT_DESKTOP || return 0
    local desktop
    for desktop in 1 0; do
        for _ in $(seq 100); do
            xdotool set_desktop "$desktop" 2>/dev/null
            [ "$(xdotool get_desktop 2>/dev/null)" = "$desktop" ] && continue 2
            sleep 0.1
        done
        return 1
    done
}

# Returns once the window manager has answered a request made now, and so has
# dealt with every request made before it (it takes them in turn): it is asked
# for one desktop more, then for as many as before, and answers each by
# saying the new number. Returns 1 where it keeps no desktops (twm) or does not
# answer within 10 s each time.
merivane_window_manager_answered() {
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_NUMBER_OF_DESKTOPS || return 1
    local count wanted _
    count="$(xdotool get_num_desktops 2>/dev/null)" || return 1
    for wanted in $((count + 1)) "$count"; do
        xdotool set_num_desktops "$wanted" 2>/dev/null
        for _ in $(seq 100); do
            [ "$(xdotool get_num_desktops 2>/dev/null)" = "$wanted" ] && continue 2
            sleep 0.1
        done
        return 1
    done
}

# Whether PID, a child of this shell, still runs (a child that has ended but
# is not yet reaped stands as a zombie, "Z", until it is).
merivane_running() {
    local state
    state="$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

merivane_cleanup() {
    local status=$?
    set +e
    local pid hook i _
    # Only the children this shell has not reaped yet: the number of one it
    # has reaped may belong to another program by now. An unreaped child's
    # number stays its own until it is reaped, below.
    local children live=()
    children=" $(jobs -p | tr '\n' ' ') "
    # Newest first: the program before the servers it talks to.
    for ((i = ${#MERIVANE_PIDS[@]} - 1; i >= 0; i--)); do
        pid="${MERIVANE_PIDS[i]}"
        [[ "$children" == *" $pid "* ]] && live+=("$pid")
    done
    for pid in "${live[@]}"; do
        merivane_running "$pid" && kill "$pid" 2>/dev/null
    done
    for pid in "${live[@]}"; do
        for _ in $(seq 40); do
            merivane_running "$pid" || break
            sleep 0.05
        done
        merivane_running "$pid" && kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    MERIVANE_PIDS=()
    for hook in "${MERIVANE_AT_EXIT[@]}"; do
        eval "$hook" >/dev/null 2>&1
    done
    MERIVANE_AT_EXIT=()
    merivane_xserver_stop
    [ -n "$work" ] && rm -rf "$work"
    return "$status"
}
