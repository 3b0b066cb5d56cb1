# SPDX-License-Identifier: MIT
# Debian s390x: see debian-cross.cmake.
set(merivane_debian_arch s390x)
set(merivane_target s390x-linux-gnu)
set(merivane_multiarch s390x-linux-gnu)
set(merivane_processor s390x)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
