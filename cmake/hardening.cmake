# SPDX-License-Identifier: MIT
# The hardening a Debian package build gets from dpkg-buildflags with
# hardening=+all: stack protector, fortified functions, stack clash and
# control-flow protection, read-only relocations bound at start, and PIE.
if(NOT MERIVANE_HARDEN)
    return()
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro -Wl,-z,now)
