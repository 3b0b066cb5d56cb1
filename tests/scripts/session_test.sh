#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end scripts' clean-up: under set -e, after a failure, with one
# process already ended and reaped, and one that ignores the request to end,
# it still ends every process it tracks, signals none that was reaped (its
# number may be another program's by then), runs its hooks and removes the
# work folder.
#   session_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
record="$(mktemp -d)"
trap 'rm -rf "$record"' EXIT
fail() { echo "FAIL [session]: $*" >&2; exit 1; }

set +e
(
    set -euo pipefail
    source "$source_dir/scripts/session.sh"
    # Every signal the clean-up sends, recorded before it is sent.
    kill() {
        echo "$*" >>"$record/signals"
        builtin kill "$@"
    }
    merivane_session_start
    echo "$work" >"$record/work"
    true &
    reaped=$!
    echo "$reaped" >"$record/reaped"
    merivane_track "$reaped"
    wait "$reaped"
    sleep 600 &
    merivane_track $!
    echo $! >>"$record/pids"
    bash -c 'trap "" TERM; touch "$1"; while :; do sleep 0.1; done' _ "$record/deaf" &
    merivane_track $!
    echo $! >>"$record/pids"
    until [ -e "$record/deaf" ]; do sleep 0.01; done
    merivane_at_exit touch "$record/hook ran"
    false # a failing step under set -e
    echo "not reached" >"$record/reached"
)
status=$?
set -e
[ "$status" -ne 0 ] || fail "the failing step's status was lost"
[ ! -e "$record/reached" ] || fail "set -e did not stop the script"
[ -e "$record/hook ran" ] || fail "the hook did not run"
reaped="$(cat "$record/reaped")"
if grep -qw -- "$reaped" "$record/signals"; then
    fail "the reaped process $reaped was signalled: $(tr '\n' ';' <"$record/signals")"
fi
[ ! -e "$(cat "$record/work")" ] || fail "the work folder $(cat "$record/work") is left"
while read -r pid; do
    ! kill -0 "$pid" 2>/dev/null || fail "process $pid still runs: $(ps -o args= -p "$pid")"
done <"$record/pids"
echo "PASS [session]"
