#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a fresh prefix and starts the installed program
# through its bin/ link, which must find tavrel.txt beside the real executable.
#   install_test.sh BUILD_DIR E2E_SCRIPT
set -euo pipefail
build_dir="$1"
e2e="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
[ -L "$prefix/bin/merivane" ] || { echo "FAIL: bin/merivane is not a link" >&2; exit 1; }
[ -f "$prefix/lib/merivane/tavrel.txt" ] || { echo "FAIL: no tavrel.txt beside the program" >&2; exit 1; }
"$e2e" "$prefix/bin/merivane" installed
