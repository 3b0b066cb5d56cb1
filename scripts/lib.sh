# SPDX-License-Identifier: MIT
# Shared by the project's scripts: installs the Debian packages a step needs.
# shellcheck shell=bash

MERIVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages to build the program and its tests.
MERIVANE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev
    libgtest-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core clang-format)
# Packages the tests run with: a private X server and the tools to drive it,
# the validators of the desktop files, the Debian package tools.
MERIVANE_TEST_PACKAGES=(xvfb xauth xdotool xclip x11-utils x11-xserver-utils openbox
    desktop-file-utils appstream dpkg-dev file dbus dbus-bin at-spi2-core python3-pyatspi weston
    qt6-wayland)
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

# Configures (once) and builds one preset, or only the named targets of it.
merivane_build() {
    local preset="$1"
    shift
    cd "$MERIVANE_ROOT"
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset"
    fi
    local targets=()
    [ "$#" -gt 0 ] && targets=(--target "$@")
    cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
}
