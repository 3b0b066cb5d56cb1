#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows installer, zip and MSI with the windows preset's build,
# then checks the zip's files, the version blocks, the signatures made with a
# throw-away certificate, and the installer and MSI under Wine
# (installer_test.sh).
#   windows_package_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
fail() { echo "FAIL [windows package]: $*" >&2; exit 1; }
cd "$source_dir"
rm -rf build/windows/package
cpack --preset windows >/dev/null || fail "cpack failed"
setup="$(ls build/windows/package/merivane-*-win64-setup.exe)"
zip="$(ls build/windows/package/merivane-*-win64.zip)"
msi="$(ls build/windows/package/merivane-*-win64.msi)" || fail "no MSI was made"
# A 64-bit installer for the 64-bit program.
file "$setup" | grep -q 'PE32+ executable' || fail "the installer is not 64-bit: $(file "$setup")"
# Its own name and version for Windows to show, and drawn sharp at any scale.
# The installer and its uninstaller (which Apps & features and a file's
# properties name by it) each with its own.
nsis_stage="build/windows/package/_CPack_Packages/win64/NSIS"
for program in "$setup:Merivane Setup" "$nsis_stage/Uninstall.exe:Merivane Uninstaller" \
    "$nsis_stage/merivane-uninstaller.exe:Merivane Uninstaller"; do
    strings -n 3 -el <(wrestool -x --raw -t 16 "${program%%:*}") >"$source_dir/build/windows/package/version"
    for expected in ProductName Merivane FileDescription "${program#*:}"; do
        grep -qxF "$expected" "$source_dir/build/windows/package/version" ||
            fail "the version block of ${program%%:*} lacks $expected"
    done
done
wrestool -x --raw -t 24 "$setup" | grep -qE 'dpiAware[^>]*>true<' ||
    fail "the installer's manifest does not declare it DPI-aware"
files="$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | sort | tr '\n' ' ')"
for file in merivane.exe tavrel.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    notices/README.txt notices/Merivane.txt notices/Qt/LGPL-3.0-only.txt notices/Qt/GPL-3.0-only.txt \
    notices/Qt/third-party.txt notices/MinGW/gcc-mingw-w64-x86-64-posix-runtime.txt \
    notices/MinGW/mingw-w64-x86-64-dev.txt; do
    grep -q " $file \|^$file " <<<" $files" || fail "the zip lacks $file: $files"
done
# The sample with a UTF-8 byte-order mark before the very bytes of the sample.
unzip -p "$zip" '*/tavrel.txt' | head -c 3 | cmp -s - <(printf '\357\273\277') ||
    fail "the zip's tavrel.txt has no UTF-8 byte-order mark"
unzip -p "$zip" '*/tavrel.txt' | tail -c +4 | cmp -s - "$source_dir/resources/tavrel.txt" ||
    fail "the zip's tavrel.txt is not the sample behind its mark"
# How to write entries, beside them, in Windows line ends.
help="$(unzip -Z1 "$zip" | grep '/Writing entries\.txt$')" || fail "the zip has no Writing entries.txt"
if unzip -p "$zip" "$help" | grep -qv $'\r$'; then fail "Writing entries.txt has bare line feeds"; fi
unzip -p "$zip" "$help" | grep -q 'exactly one space' || fail "Writing entries.txt does not say how an entry ends"
# A Windows style, whichever this Qt has (Vista's, or Windows 11's from Qt 6.7).
grep -qE '(^| )styles/q[a-z]*windows[a-z]*style\.dll( |$)' <<<"$files" || fail "the zip has no Windows style: $files"
# The notices say where the bundled Qt's exact source is, and hold the notices
# of Qt's third-party parts (zlib and HarfBuzz are in every Qt that ships).
qt_source="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
notices="$(unzip -p "$zip" '*/notices/README.txt')"
grep -qF "apt-get source qt6-base=$qt_source" <<<"$notices" ||
    fail "notices/README.txt does not say where the source of Qt $qt_source is: $notices"
# Every notice with Windows line ends (Notepad before Windows 10 shows a file
# of bare line feeds as one line), and every licence shipped named by the
# README.
for notice in $(unzip -Z1 "$zip" | grep '/notices/.*\.txt$'); do
    if unzip -p "$zip" "$notice" | grep -qv $'\r$'; then
        fail "$notice has bare line feeds for line ends"
    fi
    if unzip -p "$zip" "$notice" | sed 's/\r$//' | grep -q $'\r'; then
        fail "$notice has a carriage return within a line"
    fi
    name="${notice#*/notices/}"
    [ "$name" = README.txt ] || grep -qF "${name//\//\\}" <<<"$notices" || fail "notices/README.txt does not name $name"
done
third_party="$(unzip -p "$zip" '*/notices/Qt/third-party.txt')"
for part in "Data Compression Library (zlib)" HarfBuzz; do
    grep -qF "$part" <<<"$third_party" || fail "notices/Qt/third-party.txt lacks Qt's part $part"
done
# The same program as a newer and an older version, to install over it.
version="${setup##*merivane-}"
version="${version%-win64-setup.exe}"
other_dir="$(mktemp -d)"
trap 'rm -rf "$other_dir"' EXIT
# (Compressed quickly: a third of the time on two cores; their compression is
# not what they test.)
for other in "$version.1" 0.9; do
    cpack --preset windows -G "NSIS;ZIP" -B "$other_dir/$other" -D CPACK_PACKAGE_VERSION="$other" \
        -D CPACK_NSIS_COMPRESSOR=zlib \
        -D CPACK_PACKAGE_FILE_NAME="merivane-$other-win64" >/dev/null || fail "cpack failed for version $other"
done
newer="$(ls "$other_dir/$version.1"/merivane-*-win64-setup.exe)"
older="$(ls "$other_dir/0.9"/merivane-*-win64-setup.exe)"
newer_msi="$(ls "$other_dir/$version.1"/merivane-*-win64.msi)"
older_msi="$(ls "$other_dir/0.9"/merivane-*-win64.msi)"

# Unsigned without a certificate; with one (a throw-away one, made here),
# the program in each package, the setup, its uninstaller and the MSI are
# signed by it.
for file in "$setup" "$msi" "$nsis_stage/Uninstall.exe"; do
    if osslsigncode verify -in "$file" >/dev/null 2>&1; then fail "$file is signed without a certificate"; fi
done
keys="$other_dir/keys"
mkdir -p "$keys"
openssl rand -hex 16 >"$keys/password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/key.pem" -out "$keys/cert.pem" -days 2 \
    -subj "/CN=Merivane test signing" -addext extendedKeyUsage=codeSigning >/dev/null 2>&1 ||
    fail "openssl could not make a test certificate"
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/cert.p12" \
    -passout "file:$keys/password" || fail "openssl could not make the PKCS#12 file"
cpack --preset windows -B "$other_dir/signed" -D CPACK_NSIS_COMPRESSOR=zlib \
    -D CPACK_MERIVANE_SIGN_PKCS12="$keys/cert.p12" \
    -D CPACK_MERIVANE_SIGN_PASSWORD_FILE="$keys/password" >"$other_dir/signed.log" 2>&1 ||
    fail "cpack with a certificate failed: $(tail -5 "$other_dir/signed.log")"
signed_stage="$other_dir/signed/_CPack_Packages/win64"
unzip -q -d "$other_dir/signed/zip" "$other_dir/signed"/merivane-*-win64.zip
for file in "$other_dir/signed"/merivane-*-win64-setup.exe "$other_dir/signed"/merivane-*-win64.msi \
    "$signed_stage/NSIS/Uninstall.exe" "$signed_stage/NSIS/merivane-uninstaller.exe" \
    "$signed_stage/NSIS"/merivane-*-win64-setup/merivane.exe "$other_dir/signed/zip"/*/merivane.exe; do
    osslsigncode verify -CAfile "$keys/cert.pem" -in "$file" >"$other_dir/verify" 2>&1 ||
        fail "$file is not signed by the given certificate: $(grep -iE 'fail|error|no signature' "$other_dir/verify" | head -3)"
done
# The installers of earlier releases, as their commits made them: the first
# Windows edition (CMake's own installer script, a Start-menu folder with the
# version in its name) and the last with CMake's script.
windows_qt="$(sed -n 's/^MERIVANE_WINDOWS_QT:[A-Z]*=//p' build/windows/CMakeCache.txt)"
earlier=()
for commit in 08fc6da 0f46b23; do
    earlier+=("$("$source_dir/tests/packaging/earlier_installer.sh" "$source_dir" "$commit" "$windows_qt" \
        "$source_dir/build/windows/earlier")") || exit 1
done
"$source_dir/tests/packaging/installer_test.sh" "$source_dir" "$source_dir/$setup" "$newer" "$older" \
    "$source_dir/$msi" "$newer_msi" "$older_msi" "${earlier[@]}"
