# SPDX-License-Identifier: MIT
# Shared by the end-to-end scripts: waiting for the program to end.
#   source tests/e2e/program.sh
#   merivane_wait_end PID   # waits up to 10 s; sets `status`; 1 if still running
# Call it from the shell that started PID, never from a command substitution:
# only that shell can collect the exit status of its child.
# shellcheck shell=bash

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
