# SPDX-License-Identifier: MIT
# Shared by the project's scripts: installs the Debian packages a step needs.
# shellcheck shell=bash

MERIVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages to build the program and its tests.
MERIVANE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev
    qt6-base-private-dev qt6-wayland-dev qt6-wayland dpkg-dev libgtest-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core clang-format)
# The Wayland title bar's private headers, where the release packages them
# (Debian 13); for Debian 12's Qt the source carries them (third_party/).
if apt-cache show qt6-wayland-private-dev >/dev/null 2>&1; then
    MERIVANE_BUILD_PACKAGES+=(qt6-wayland-private-dev)
fi
# Packages the tests run with: a private X server and the tools to drive it, a
# screen reader,
# the validators of the desktop files, the Debian package tools.
MERIVANE_TEST_PACKAGES=(xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox
    twm desktop-file-utils appstream dpkg-dev file dbus dbus-bin at-spi2-core python3-pyatspi weston
    qt6-wayland imagemagick orca strace xtrace)
# The package's tests: the tools that build it in clean roots and check it.
MERIVANE_PACKAGE_PACKAGES=(mmdebstrap util-linux lintian blhc devscripts binutils git)
# The Windows edition: the MinGW-w64 cross compiler, and Wine to run its tests.
MERIVANE_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 fonts-wine nsis icoutils
    imagemagick unzip wixl msitools osslsigncode openssl)
# The ports: Debian's cross compilers, qemu-user to run what they build, and
# mmdebstrap to make each architecture's root.
MERIVANE_PORTS_PACKAGES=(g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user
    mmdebstrap)
# The fuzzer: clang with libFuzzer and the sanitizers' runtimes.
MERIVANE_FUZZ_PACKAGES=(clang libclang-rt-dev)

# Installs whichever of the named packages are missing, through sudo when not
# root; where there is no sudo, says which packages to install and how, and
# ends the script. It writes to standard error only, so that a script that
# prints a path prints nothing else.
merivane_install() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            {
                echo "These Debian packages are missing: ${missing[*]}"
                echo "There is no sudo here to install them with. As root, run:"
                echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}"
                echo "(for instance through su -), or ask whoever looks after this machine; then"
                echo "run this again."
            } >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    {
        echo "Installing: ${missing[*]}"
        "${sudo[@]}" apt-get update -q
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
    } >&2
}

# The system's Debian archives as deb-src entries, on standard output: with
# `sources`, each deb822 stanza (*.sources), with `list`, each one-line entry
# (sources.list, *.list), that names a Debian archive, its type turned to
# deb-src. Other archives are left out: most of them carry no sources.
merivane_source_lines() {
    local file
    if [ "$1" = list ]; then
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$file" ] || continue
            sed -n '/debian/s/^[[:space:]]*deb[[:space:]]\{1,\}/deb-src /p' "$file"
        done
        return
    fi
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (stanza != "" && debian && binary && !disabled) print stanza "\n"
                stanza = ""; debian = 0; binary = 0; disabled = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) binary = 1; $0 = "Types: deb-src" }
            /^URIs:/ { if ($0 ~ /debian/) debian = 1 }
            /^Enabled:[[:space:]]*no/ { disabled = 1 }
            { stanza = stanza (stanza == "" ? "" : "\n") $0 }
            END { flush() }' "$file"
    done
}

# Fetches the Debian source package NAME at exactly VERSION and unpacks it into
# INTO/source. It uses an apt configuration of its own (the deb-src lines
# above, its own package lists in CACHE/apt), passed to apt-get with -o, so
# the system's apt sources and lists are never changed; it needs no root.
#   merivane_fetch_source CACHE NAME VERSION INTO
merivane_fetch_source() {
    local cache="$1" name="$2" version="$3" into="$4"
    local apt="$cache/apt"
    mkdir -p "$apt/lists/partial" "$apt/sources.list.d"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d" -o "Dir::State::Lists=$apt/lists"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    # Root's downloads otherwise run as _apt, who cannot enter a home folder.
    [ "$(id -u)" -eq 0 ] && options+=(-o "APT::Sandbox::User=root")
    (
        flock 9
        merivane_source_lines list >"$apt/sources.list"
        merivane_source_lines sources >"$apt/sources.list.d/debian-sources.sources"
        if [ ! -s "$apt/sources.list" ] && [ ! -s "$apt/sources.list.d/debian-sources.sources" ]; then
            echo "No Debian archive is configured for apt: no source package can be fetched." >&2
            exit 1
        fi
        apt-get "${options[@]}" update -q >&2
        cd "$into"
        apt-get "${options[@]}" source -q --download-only "$name=$version" >&2
    ) 9>"$apt/lock"
    (cd "$into" && dpkg-source -x ./*.dsc source >&2)
}

# Configures one preset (again each time, which is quick, so that a configure
# that failed once is not left half done) and builds it, or only the named
# targets of it.
merivane_build() {
    local preset="$1"
    shift
    cd "$MERIVANE_ROOT"
    cmake --preset "$preset" >/dev/null
    local targets=()
    [ "$#" -gt 0 ] && targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
