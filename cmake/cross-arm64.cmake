# SPDX-License-Identifier: MIT
# Debian arm64: see debian-cross.cmake.
set(merivane_debian_arch arm64)
set(merivane_target aarch64-linux-gnu)
set(merivane_multiarch aarch64-linux-gnu)
set(merivane_processor aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
