# SPDX-License-Identifier: MIT
# Debian i386: see debian-cross.cmake.
set(merivane_debian_arch i386)
set(merivane_target i686-linux-gnu)
set(merivane_multiarch i386-linux-gnu)
set(merivane_processor i686)
include("${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake")
