#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows installer of an earlier commit, as that commit made it,
# against the same Windows Qt, so that an upgrade can be tried from what users
# really have. Kept in WORK_DIR/COMMIT and reused while it is there.
#   earlier_installer.sh SOURCE_DIR COMMIT WINDOWS_QT WORK_DIR   prints the setup's path
set -euo pipefail
source_dir="$1" commit="$2" windows_qt="$3" work_dir="$4"
fail() { echo "FAIL [earlier installer $commit]: $*" >&2; exit 1; }
git -C "$source_dir" cat-file -e "$commit^{commit}" 2>/dev/null ||
    fail "the commit is not in this clone's history (a shallow clone?): fetch it to test upgrades from it"
tree="$work_dir/$commit"
setup="$(ls "$tree"/build/windows/package/merivane-*-win64-setup.exe 2>/dev/null | head -1 || true)"
if [ -z "$setup" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    git -C "$source_dir" archive "$commit" | tar -x -C "$tree"
    # Only the program and its package: the tests of that time are not run.
    # Qt's plugins are asked for as the windows preset does now (a Qt 6.8
    # source leaves them out of find_package by default).
    (cd "$tree" &&
        cmake --preset windows -DMERIVANE_WINDOWS_QT="$windows_qt" -DBUILD_TESTING=OFF \
            -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
            -DMERIVANE_BUILD_TESTS=OFF -DMERIVANE_BUILD_BENCH=OFF -DMERIVANE_PACKAGE_TESTS=OFF &&
        cmake --build build/windows &&
        cpack --preset windows -G NSIS) >"$tree.log" 2>&1 ||
        fail "could not be built: $(tail -5 "$tree.log")"
    setup="$(ls "$tree"/build/windows/package/merivane-*-win64-setup.exe)"
fi
echo "$setup"
