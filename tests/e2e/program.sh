# SPDX-License-Identifier: MIT
# Shared by the end-to-end scripts: waiting for the program's window and end,
# reading what it put on the clipboard.
#   source tests/e2e/program.sh
#   merivane_wait_window TITLE PID TRIES INTERVAL   # prints the window's id
#   merivane_clipboard_text TRIES INTERVAL          # prints the clipboard's text
#   merivane_wait_end PID   # waits up to 10 s; sets `status`; 1 if still running
#   merivane_place_program PROGRAM PATH             # the program, to run as PATH
#   merivane_idle_calls PID SECONDS  # prints the system calls PID makes meanwhile
# Call merivane_wait_end from the shell that started PID, never from a command
# substitution: only that shell can collect the exit status of its child.
# shellcheck shell=bash

# The first visible window titled exactly TITLE, looked for every INTERVAL
# seconds, TRIES times, while PID runs; 1 when none came.
merivane_wait_window() {
    local id="" _
    for _ in $(seq "$3"); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$2" 2>/dev/null || return 1
        sleep "$4"
    done
    return 1
}

# The clipboard's text once there is some, looked for every INTERVAL seconds,
# TRIES times; printed exactly (read it as "$(merivane_clipboard_text ...; echo x)"
# to keep a last line break). SELECTION: X's primary selection in place of
# the clipboard.
#   merivane_clipboard_text TRIES INTERVAL [primary]
merivane_clipboard_text() {
    local text="" _
    for _ in $(seq "$1"); do
        text="$(xclip -o -selection "${3:-clipboard}" 2>/dev/null; echo x)"
        text="${text%x}"
        [ -n "$text" ] && break
        sleep "$2"
    done
    printf '%s' "$text"
}

merivane_wait_end() {
    local _
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && return 1
    status=0
    wait "$1" || status=$?
}

# Copies PROGRAM to PATH, to be started as PATH. A program of another
# architecture (MERIVANE_TEST_EMULATOR names its runner) goes beside it as
# PATH.bin, and PATH starts it through the runner, so that every way the
# tests start PATH (limits, timeouts, environments) holds for it too.
merivane_place_program() {
    if [ -z "${MERIVANE_TEST_EMULATOR:-}" ]; then
        cp "$1" "$2"
        return
    fi
    cp "$1" "$2.bin"
    printf '#!/bin/sh\nexec "%s" "%s.bin" "$@"\n' "$MERIVANE_TEST_EMULATOR" "$2" >"$2"
    chmod +x "$2"
}

# The system calls that PID's threads make in SECONDS (strace), one a line;
# the waits they were in as strace came are left out, and so are the calls of
# a thread that ends meanwhile (a thread of Qt's pool ends once, 30 s after
# its last job, where the Qt in use gives no way to keep it). A window that
# sits still makes none.
merivane_idle_calls() {
    local trace
    trace="$(mktemp)"
    timeout -s INT "$2" strace -f -q -p "$1" -o "$trace" 2>/dev/null || true
    # A thread's first line, where unfinished, is the wait it was in as
    # strace came, taken up again.
    awk '/ \+\+\+ exited with / { ended[$1] = 1 }
        { lines[NR] = $0; tid[NR] = $1 }
        END {
            for (i = 1; i <= NR; i++) {
                if (tid[i] in ended) continue
                if (!seen[tid[i]]++ && lines[i] ~ / <(unfinished|detached) \.\.\.>$/) continue
                print lines[i]
            }
        }' "$trace"
    rm -f "$trace"
}

# Waits, up to 30 s, until PID has once made no system call for a second (its
# start-up done); then prints the system calls it makes in the next SECONDS.
# Fails (returns 1, printing the last second's calls) where it never stops.
merivane_calls_when_still() {
    local calls _
    for _ in $(seq 30); do
        calls="$(merivane_idle_calls "$1" 1)"
        if [ -z "$calls" ]; then
            merivane_idle_calls "$1" "$2"
            return 0
        fi
    done
    echo "$calls"
    return 1
}
