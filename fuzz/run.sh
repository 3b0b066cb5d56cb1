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
fuzzer="$(realpath "$fuzzer")" work="$(realpath "$work")"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true
# The fuzzers' own files (the whole-way mode writes a tavrel.txt) go in a
# temporary folder of this run's, removed however it ends.
scratch="$(mktemp -d "$work.tmp.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
options=(-max_total_time="$seconds" -max_len=600 -timeout=10 -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
    # Independent workers on the one corpus folder, each for the whole time;
    # each writes its log as fuzz-N.log beside the corpus.
    logs="$work.logs"
    mkdir -p "$logs"
    cd "$logs"
    "$fuzzer" "${options[@]}" -jobs="$jobs" -workers="$jobs" "$@" "$work"
    # The workers' totals, and any finding.
    grep -h "stat::number_of_executed_units" fuzz-*.log |
        awk '{sum += $2} END {print "executions, all workers:", sum}'
    if grep -l "FINDING\|ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" fuzz-*.log; then
        exit 1
    fi
    exit 0
fi
"$fuzzer" "${options[@]}" "$@" "$work"
