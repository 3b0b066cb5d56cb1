#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a fuzzer for a bounded time on a working copy of its seed corpus, with
# one job per core unless told how many.
#   run.sh FUZZER SEEDS WORKDIR SECONDS [JOBS [more libFuzzer options]]
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
jobs="${5:-$(nproc)}"
shift 4
[ "$#" -gt 0 ] && shift
mkdir -p "$work"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true
options=(-max_total_time="$seconds" -max_len=600 -timeout=10 -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
    # Workers share the corpus folder; each writes its log beside it.
    logs="$work.logs"
    mkdir -p "$logs"
    cd "$logs"
    status=0
    "$fuzzer" "${options[@]}" -fork="$jobs" -ignore_crashes=0 "$@" "$work" || status=$?
    exit "$status"
fi
exec "$fuzzer" "${options[@]}" "$@" "$work"
