#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows installer and zip with the windows preset's build, then
# checks the installer under Wine (installer_test.sh) and the zip's files.
#   windows_package_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
fail() { echo "FAIL [windows package]: $*" >&2; exit 1; }
cd "$source_dir"
rm -rf build/windows/package
cpack --preset windows >/dev/null || fail "cpack failed"
setup="$(ls build/windows/package/merivane-*-win64-setup.exe)"
zip="$(ls build/windows/package/merivane-*-win64.zip)"
# A 64-bit installer for the 64-bit program.
file "$setup" | grep -q 'PE32+ executable' || fail "the installer is not 64-bit: $(file "$setup")"
# Its own name and version for Windows to show, and drawn sharp at any scale.
strings -n 3 -el <(wrestool -x --raw -t 16 "$setup") >"$source_dir/build/windows/package/setup-version"
for expected in ProductName Merivane FileDescription "Merivane Setup"; do
    grep -qxF "$expected" "$source_dir/build/windows/package/setup-version" ||
        fail "the installer's version block lacks $expected"
done
wrestool -x --raw -t 24 "$setup" | grep -qE 'dpiAware[^>]*>true<' ||
    fail "the installer's manifest does not declare it DPI-aware"
files="$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | sort | tr '\n' ' ')"
for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll; do
    grep -q " $file \|^$file " <<<" $files" || fail "the zip lacks $file: $files"
done
# The same program as a newer version, to install over the first.
version="${setup##*merivane-}"
version="${version%-win64-setup.exe}"
newer_dir="$(mktemp -d)"
trap 'rm -rf "$newer_dir"' EXIT
cpack --preset windows -G NSIS -B "$newer_dir" -D CPACK_PACKAGE_VERSION="$version.1" \
    -D CPACK_PACKAGE_FILE_NAME="merivane-$version.1-win64" >/dev/null || fail "cpack failed for the newer version"
newer="$(ls "$newer_dir"/merivane-*-win64-setup.exe)"
"$source_dir/tests/packaging/installer_test.sh" "$source_dir/$setup" "$source_dir" "$newer"
