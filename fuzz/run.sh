#!/usr/bin/env bash
# Runs the fuzzer for a bounded time on a working copy of the seed corpus.
#   run.sh FUZZER SEEDS WORKDIR SECONDS [more libFuzzer options]
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="$4"
shift 4
mkdir -p "$work"
cp -n "$seeds"/* "$work"/ 2>/dev/null || true
exec "$fuzzer" -max_total_time="$seconds" -max_len=200 -timeout=10 -print_final_stats=1 \
    "$@" "$work"
