# SPDX-License-Identifier: MIT
# Shared by the project's scripts: installs the Debian packages a step needs.
# shellcheck shell=bash

MERIVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages to build the program and its tests.
MERIVANE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev
    qt6-base-private-dev qt6-wayland-dev dpkg-dev libgtest-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core clang-format)
# Packages the tests run with: a private X server and the tools to drive it,
# the validators of the desktop files, the Debian package tools.
MERIVANE_TEST_PACKAGES=(xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox
    desktop-file-utils appstream dpkg-dev file dbus dbus-bin at-spi2-core python3-pyatspi weston
    qt6-wayland imagemagick)
# The package's tests: its checkers, and the tools that take it apart.
MERIVANE_PACKAGE_PACKAGES=(lintian devscripts binutils git)
# The Windows edition: the MinGW-w64 cross compiler, and Wine to run its tests.
MERIVANE_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis icoutils
    imagemagick unzip)
# The fuzzer: clang with libFuzzer and the sanitizers' runtimes.
MERIVANE_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs whichever of the named packages are missing, through sudo when not root.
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
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Source packages need the deb-src lines of Debian's apt sources.
# Debian 12 keeps them in debian.sources (deb822) or, when installed from an
# older medium, in sources.list (one line each).
merivane_enable_source_packages() {
    local sources=/etc/apt/sources.list.d/debian.sources list=/etc/apt/sources.list
    local added=/etc/apt/sources.list.d/merivane-deb-src.list
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    if [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
        "${sudo[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
        "${sudo[@]}" apt-get update -q >&2
    elif [ -f "$list" ] && [ ! -f "$added" ] && grep -q '^deb ' "$list" &&
        ! grep -q '^deb-src ' "$list"; then
        sed -n 's/^deb /deb-src /p' "$list" | "${sudo[@]}" tee "$added" >/dev/null
        "${sudo[@]}" apt-get update -q >&2
    fi
}

# The private Qt headers that the Wayland title bar is built against.
merivane_wayland_headers() {
    "$MERIVANE_ROOT/scripts/wayland-headers" >/dev/null
}

# Configures (once) and builds one preset, or only the named targets of it.
merivane_build() {
    local preset="$1"
    shift
    cd "$MERIVANE_ROOT"
    case "$preset" in
    windows* | fuzz) ;;
    *) merivane_wayland_headers ;;
    esac
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset"
    fi
    local targets=()
    [ "$#" -gt 0 ] && targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
