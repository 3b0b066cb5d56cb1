#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as scripts/build-deb builds it (the deb preset's
# settings), in a build folder of the test's own, with nothing installed or
# fetched: its files, configuration file and dependencies, lintian, the
# hardening of its program, and its debugging symbols.
#   deb_test.sh SOURCE_DIR [WAYLAND_HEADERS_DIR]
set -euo pipefail
source_dir="$1"
headers="${2:-}"

fail() { echo "FAIL [deb]: $*" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
options=()
[ -n "$headers" ] && options+=("-DMERIVANE_QT_WAYLAND_PRIVATE=$headers")
built="$("$source_dir/scripts/build-deb" "$work/build" "${options[@]}" | grep -E '^/.*\.(deb|debug)$')"
deb="$(grep -E '\.deb$' <<<"$built")" || fail "no package among: $built"
symbols="$(grep -E '[0-9a-z]\.debug$' <<<"$built" | grep -v '\.titlebar\.debug$')" || fail "no symbols among: $built"
titlebar_symbols="$(grep -E '\.titlebar\.debug$' <<<"$built")" || fail "no title bar symbols among: $built"
[ -f "$deb" ] || fail "no package: $built"

private="usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/merivane"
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
# The Wayland client once: the program itself uses the title bar only with
# the very version it was built against, so a newer Qt never breaks it.
[ "$(grep -o 'libqt6waylandclient6' <<<"$depends" | wc -l)" -eq 1 ] ||
    fail "Depends names the Wayland client more than once: $depends"
# Without Qt's Wayland platform the program runs through XWayland, and its
# title bar is never used.
grep -qx 'qt6-wayland' <<<"$(dpkg-deb -f "$deb" Recommends | tr -d ' ' | tr ',' '\n')" ||
    fail "Recommends lacks qt6-wayland: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Package)" = merivane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$(sed -n '1s/^merivane (\([^)]*\)).*/\1/p' "$source_dir/packaging/changelog")" ] ||
    fail "the package's version is not the changelog's"

# Lintian: no errors, no warnings. Informational tags are allowed; the one
# seen, binary-has-unneeded-section .comment, is the compiler's version
# string, which CPack's strip keeps.
lintian_out="$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
if grep -qE '^[EW]: ' <<<"$lintian_out"; then fail "lintian: $lintian_out"; fi

# Hardened as Debian's own builds are, with every feature of
# dpkg-buildflags: yes everywhere but control-flow integrity (Debian 12's
# start files are built without it, so no program gets the mark); every file
# compiled with each hardening flag that dpkg-buildflags gives.
dpkg-deb -x "$deb" "$work/root"
# The example restores the entry file as shipped, and the manual page says how.
cmp "$work/root/usr/share/doc/merivane/examples/tavrel.txt" "$source_dir/resources/tavrel.txt" ||
    fail "the example is not the sample entry file"
zcat "$work/root/usr/share/man/man1/merivane.1.gz" | grep -q 'examples/tavrel.txt' ||
    fail "the manual page does not say how to restore the entry file"
zcat "$work/root/usr/share/man/man1/merivane.1.gz" | grep -q '/usr/share/doc/merivane/departures.md' ||
    fail "the manual page does not name the departures from the design"
report="$(hardening-check "$work/root/$private/merivane" || true)"
for line in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "$line: yes" <<<"$report" || fail "hardening: $report"
done
plugin="$work/root/$private/plugins/wayland-decoration-client/libmerivane-titlebar.so"
report="$(hardening-check "$plugin" || true)"
for line in "Stack protected" "Read-only relocations" "Immediate binding"; do
    grep -q "$line: yes" <<<"$report" || fail "hardening of the title bar: $report"
done
commands="$work/build/compile_commands.json"
total="$(grep -c '"command"' "$commands")"
flags=()
for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) \
    $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS); do
    case "$flag" in -f*protect* | -mbranch-protection=* | -D_FORTIFY_SOURCE=* | -Wformat* | -Werror=*) flags+=("$flag") ;; esac
done
[ "${#flags[@]}" -ge 3 ] || fail "dpkg-buildflags gave no hardening flags: ${flags[*]}"
for flag in "${flags[@]}"; do
    [ "$(grep '"command"' "$commands" | grep -c -- "$flag")" -eq "$total" ] ||
        fail "not every file is compiled with $flag"
done

# The debugging symbols belong to this very program.
id() { readelf -n "$1" | sed -n 's/.*Build ID: //p'; }
[ -n "$(id "$symbols")" ] && [ "$(id "$symbols")" = "$(id "$work/root/$private/merivane")" ] ||
    fail "the .debug file's build id is not the program's"
[ -n "$(id "$titlebar_symbols")" ] && [ "$(id "$titlebar_symbols")" = "$(id "$plugin")" ] ||
    fail "the .titlebar.debug file's build id is not the title bar's"
echo "PASS [deb]: $deb"
