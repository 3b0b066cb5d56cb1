#!/usr/bin/env bash
# Builds the Debian package from the source tree in its own build folder and
# checks its files, its configuration file and its dependencies.
#   deb_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"

fail() { echo "FAIL [deb]: $*" >&2; exit 1; }

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DMERIVANE_ENTRY_FILE_IN_SYSCONFDIR=ON \
    -DMERIVANE_BUILD_TESTS=OFF -DMERIVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" >/dev/null
(cd "$build_dir" && rm -f ./*.deb && cpack -G DEB >/dev/null)

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
deb="$build_dir/merivane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

contents="$(dpkg-deb -c "$deb" | awk '{print $6 ($7 ? " " $7 " " $8 : "")}')"
for expected in \
    "./usr/lib/merivane/merivane" \
    "./usr/bin/merivane -> ../lib/merivane/merivane" \
    "./etc/merivane/tavrel.txt" \
    "./usr/lib/merivane/tavrel.txt -> /etc/merivane/tavrel.txt" \
    "./usr/share/applications/example.merivane.Merivane.desktop" \
    "./usr/share/metainfo/example.merivane.Merivane.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/example.merivane.Merivane.png" \
    "./usr/share/icons/hicolor/32x32/apps/example.merivane.Merivane.png" \
    "./usr/share/icons/hicolor/256x256/apps/example.merivane.Merivane.png"; do
    grep -qxF "$expected" <<<"$contents" || fail "missing $expected"
done
# Nothing of the build's tests or tools goes into the package.
if grep -qE 'test|bench|icongen' <<<"$contents"; then fail "stray files: $(grep -E 'test|bench|icongen' <<<"$contents")"; fi

dpkg-deb -I "$deb" conffiles | grep -qx "/etc/merivane/tavrel.txt" || fail "tavrel.txt is not a conffile"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2 fonts-dejavu-core; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = merivane ] || fail "package name"
echo "PASS [deb]: $deb"
