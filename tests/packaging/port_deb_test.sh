#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package of another architecture, built by scripts/build-deb
# against that architecture's root (scripts/sysroot): its Architecture, its
# dependencies worked out from the root's libraries, lintian, and an install
# with dpkg into a throw-away root whose package database is that root's.
#   port_deb_test.sh SOURCE_DIR ARCH ROOT [WAYLAND_HEADERS_DIR]
set -euo pipefail
source_dir="$1" arch="$2" root="$3" headers="${4:-}"
fail() { echo "FAIL [deb $arch]: $*" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
options=(--toolchain "$source_dir/cmake/cross-$arch.cmake" "-DMERIVANE_SYSROOT=$root")
[ -n "$headers" ] && options+=("-DMERIVANE_QT_WAYLAND_PRIVATE=$headers")
built="$(DEB_HOST_ARCH="$arch" "$source_dir/scripts/build-deb" "$work/build" "${options[@]}" |
    grep -E '^/.*\.deb$')" ||
    fail "no package was built"
[ "$(dpkg-deb -f "$built" Architecture)" = "$arch" ] ||
    fail "Architecture is $(dpkg-deb -f "$built" Architecture), not $arch"
depends="$(dpkg-deb -f "$built" Depends)"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6waylandclient6 fonts-liberation2; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
lintian --fail-on error,warning "$built" >"$work/lintian.out" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian.out")"
# Installed where every dependency must be met by the root's own packages.
cp -r "$root/.shlibs-admin" "$work/admin"
mkdir -p "$work/admin/triggers" "$work/admin/updates" "$work/target"
dpkg --admindir="$work/admin" --add-architecture "$arch"
dpkg --root="$work/target" --admindir="$work/admin" --force-script-chrootless --no-triggers \
    -i "$built" >"$work/dpkg.out" 2>&1 || fail "dpkg could not install it: $(cat "$work/dpkg.out")"
[ -x "$work/target/usr/bin/merivane" ] && [ -f "$work/target/etc/merivane/tavrel.txt" ] ||
    fail "the installed files are missing: $(cd "$work/target" && find . | head -20 | tr '\n' ' ')"
echo "PASS [deb $arch]: $depends"
