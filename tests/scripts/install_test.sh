#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scripts' set-up for a user who is not root and has no sudo (a fresh
# Debian 13 with a root password): it names the missing packages and how to
# install them, installs nothing and ends with status 1, before anything else
# of the script runs. With sudo, what it and apt print goes to standard
# error, so that a script that prints a path prints nothing else.
#   install_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
fail() { echo "FAIL [install]: $*" >&2; exit 1; }

# A PATH with the tools the set-up uses and no sudo.
tools="$(mktemp -d)"
trap 'rm -rf "$tools"' EXIT
for tool in bash dpkg-query grep id cat dirname; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done
chmod 755 "$tools"
as=()
[ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
status=0
said="$("${as[@]}" env -i PATH="$tools" bash -c '
    source "$0/scripts/lib.sh"
    merivane_install merivane-no-such-package bash
    echo "went on"' "$source_dir" 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1: $said"
! grep -q 'went on' <<<"$said" || fail "the script went on: $said"
grep -q 'missing: merivane-no-such-package$' <<<"$said" || fail "the missing package is not named: $said"
grep -q 'apt-get install --no-install-recommends merivane-no-such-package' <<<"$said" ||
    fail "it does not say how to install it: $said"

# sudo and apt-get stand-ins that say what the real ones say on standard
# output.
printf '#!/bin/sh\nexec "$@"\n' >"$tools/sudo"
printf '#!/bin/sh\necho "Get:1 stand-in $*"\n' >"$tools/apt-get"
chmod 755 "$tools/sudo" "$tools/apt-get"
ln -s "$(command -v env)" "$tools/env"
printed="$("${as[@]}" env -i PATH="$tools" bash -c '
    source "$0/scripts/lib.sh"
    merivane_install merivane-no-such-package bash
    echo /the/path' "$source_dir" 2>"$tools/stderr")" || fail "status $?: $(cat "$tools/stderr")"
[ "$printed" = /the/path ] || fail "standard output is not the path alone: $printed"
grep -q 'Get:1 stand-in' "$tools/stderr" || fail "apt's words are lost: $(cat "$tools/stderr")"
echo "PASS [install]"
