#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages that scripts/build-deb made for ARCH in PACKAGE_DIR:
# their files at the architecture's multiarch paths, the configuration
# file, the dependencies, the version, the hardening of the program (and,
# through blhc, of every compiler and linker line of the build's log), and
# the -dbgsym package's symbols, which must be the program's own.
#   deb_test.sh SOURCE_DIR PACKAGE_DIR ARCH
set -euo pipefail
source_dir="$1" packages="$2" arch="$3"

fail() { echo "FAIL [deb $arch]: $*" >&2; exit 1; }

version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -SVersion)"
deb="$packages/merivane_${version}_$arch.deb"
dbgsym="$packages/merivane-dbgsym_${version}_$arch.deb"
log="$packages/merivane_${version}_$arch.build"
for file in "$deb" "$dbgsym" "$log" "$packages/merivane_$version.dsc"; do
    [ -f "$file" ] || fail "no $(basename "$file") in $packages: $(ls "$packages")"
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ "$(dpkg-deb -f "$deb" Package)" = merivane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
    fail "Architecture is $(dpkg-deb -f "$deb" Architecture), not $arch"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the changelog's"

multiarch="$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)"
private="usr/lib/$multiarch/merivane"
contents="$(dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}')"
for expected in \
    "./$private/merivane" \
    "./$private/plugins/wayland-decoration-client/libmerivane-titlebar.so" \
    "./usr/bin/merivane -> ../${private#usr/}/merivane" \
    "./etc/merivane/tavrel.txt" \
    "./$private/tavrel.txt -> /etc/merivane/tavrel.txt" \
    "./usr/share/applications/example.merivane.Merivane.desktop" \
    "./usr/share/metainfo/example.merivane.Merivane.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/example.merivane.Merivane.png" \
    "./usr/share/icons/hicolor/32x32/apps/example.merivane.Merivane.png" \
    "./usr/share/icons/hicolor/256x256/apps/example.merivane.Merivane.png" \
    "./usr/share/man/man1/merivane.1.gz" \
    "./usr/share/doc/merivane/changelog.gz" \
    "./usr/share/doc/merivane/copyright" \
    "./usr/share/doc/merivane/departures.md" \
    "./usr/share/doc/merivane/examples/tavrel.txt"; do
    grep -qxF "$expected" <<<"$contents" || fail "missing $expected"
done
# Nothing of the build's tests or tools goes into the package.
if grep -qE 'test|bench|icongen' <<<"$contents"; then fail "stray files: $(grep -E 'test|bench|icongen' <<<"$contents")"; fi

dpkg-deb -I "$deb" conffiles | grep -qx "/etc/merivane/tavrel.txt" || fail "tavrel.txt is not a conffile"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6waylandclient6 libc6 fonts-liberation2 \
    fonts-dejavu-core; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Without Qt's Wayland platform the program runs through XWayland, and its
# title bar is never used.
grep -qx 'qt6-wayland' <<<"$(dpkg-deb -f "$deb" Recommends | tr -d ' ' | tr ',' '\n')" ||
    fail "Recommends lacks qt6-wayland: $(dpkg-deb -f "$deb" Recommends)"

dpkg-deb -x "$deb" "$work/root"
# The example restores the entry file as shipped, and the manual page says how.
cmp "$work/root/usr/share/doc/merivane/examples/tavrel.txt" "$source_dir/resources/tavrel.txt" ||
    fail "the example is not the sample entry file"
zcat "$work/root/usr/share/man/man1/merivane.1.gz" | grep -q 'examples/tavrel.txt' ||
    fail "the manual page does not say how to restore the entry file"
zcat "$work/root/usr/share/man/man1/merivane.1.gz" | grep -q '/usr/share/doc/merivane/departures.md' ||
    fail "the manual page does not name the departures from the design"

# Hardened as Debian's own builds are, with every feature of dpkg-buildflags:
# the program and the title bar as built, and every line of the build that
# compiles or links, as blhc reads the log.
report="$(hardening-check "$work/root/$private/merivane" 2>/dev/null || true)"
for line in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "$line: yes" <<<"$report" || fail "hardening: $report"
done
plugin="$work/root/$private/plugins/wayland-decoration-client/libmerivane-titlebar.so"
report="$(hardening-check "$plugin" 2>/dev/null || true)"
for line in "Stack protected" "Read-only relocations" "Immediate binding"; do
    grep -q "$line: yes" <<<"$report" || fail "hardening of the title bar: $report"
done
blhc --bindnow "$log" >"$work/blhc.out" 2>&1 || fail "blhc: $(head -c 2000 "$work/blhc.out")"

# The debugging symbols belong to this very program and title bar: each is
# found where gdb looks, by its build id.
build_id() { readelf -n "$1" | sed -n 's/.*Build ID: //p'; }
dpkg-deb -x "$dbgsym" "$work/dbgsym"
for binary in "$work/root/$private/merivane" "$plugin"; do
    id="$(build_id "$binary")"
    [ -n "$id" ] || fail "$(basename "$binary") has no build id"
    [ -f "$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
        fail "the -dbgsym package has no symbols for $(basename "$binary") (build id $id)"
done
echo "PASS [deb $arch]: $deb"
