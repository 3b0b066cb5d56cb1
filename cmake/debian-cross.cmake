# SPDX-License-Identifier: MIT
# Cross-building for another Debian architecture against the root that
# scripts/sysroot makes (MERIVANE_SYSROOT), with Debian's cross compiler for
# it; programs the build runs go through scripts/target-run (qemu-user in
# that root). Included by the architectures' own files, which set
# merivane_target (the GNU triplet), merivane_multiarch and
# merivane_debian_arch.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${merivane_processor}")
set(CMAKE_C_COMPILER "${merivane_target}-gcc")
set(CMAKE_CXX_COMPILER "${merivane_target}-g++")
set(CMAKE_LIBRARY_ARCHITECTURE "${merivane_multiarch}")
# Passed on to CMake's own trial builds, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MERIVANE_SYSROOT)
if(NOT MERIVANE_SYSROOT)
    message(FATAL_ERROR "Cross-building for ${merivane_debian_arch} needs MERIVANE_SYSROOT, "
                        "the root that scripts/sysroot ${merivane_debian_arch} prints.")
endif()
set(CMAKE_SYSROOT "${MERIVANE_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${MERIVANE_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the root's .pc files and puts the root before their paths.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MERIVANE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${MERIVANE_SYSROOT}/usr/lib/${merivane_multiarch}/pkgconfig:${MERIVANE_SYSROOT}/usr/share/pkgconfig")
# Qt's build tools (moc, rcc, uic) come from the build machine's own Qt, of
# the same version as the root's.
set(QT_HOST_PATH "/usr")
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE build_multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${build_multiarch}/cmake")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/target-run"
    "${merivane_debian_arch}" "${MERIVANE_SYSROOT}")
