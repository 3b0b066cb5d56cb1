# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which Qt needs); programs the build runs go through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# The Qt for Windows that scripts/windows-qt makes, when there is one.
if(MERIVANE_WINDOWS_QT AND EXISTS "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_FIND_ROOT_PATH "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${MERIVANE_WINDOWS_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
# Without Qt, the test programs carry the MinGW runtime inside, so that Wine
# needs no DLLs beside them; with Qt, its libraries and the runtime are copied
# beside the programs.
if(NOT MERIVANE_WINDOWS_QT)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
