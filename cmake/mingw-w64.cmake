# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which Qt needs); programs the build runs go through Wine.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-qt.cmake") # the compilers and where they look
# The Qt for Windows that scripts/windows-qt makes, when there is one.
if(MERIVANE_WINDOWS_QT AND EXISTS "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_FIND_ROOT_PATH "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${MERIVANE_WINDOWS_QT}")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
# Without Qt, the test programs carry the MinGW runtime inside, so that Wine
# needs no DLLs beside them; with Qt, its libraries and the runtime are copied
# beside the programs.
if(NOT MERIVANE_WINDOWS_QT)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
