# SPDX-License-Identifier: MIT
# The presets' hardening, as a Debian package build with hardening=+all has
# it (stack protector, fortified functions, read-only relocations bound at
# start, PIE), and stack clash and control-flow protection as the
# architecture has them: each flag only where the compiler takes it for the
# target. A package build takes the flags of dpkg-buildflags instead
# (debian/rules).
if(NOT MERIVANE_HARDEN)
    return()
endif()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
include(CheckCXXCompilerFlag)
# -fcf-protection is x86's; -mbranch-protection=standard its arm64 twin.
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection
             -mbranch-protection=standard)
    string(MAKE_C_IDENTIFIER "MERIVANE_HAS${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
        add_compile_options(${flag})
    endif()
endforeach()
# Fortified where the builder has not chosen a level of its own.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
