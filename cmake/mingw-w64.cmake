# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which Qt needs); programs the build runs go through Wine.
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-qt.cmake") # the compilers and where they look
# The Qt for Windows that scripts/windows-qt makes, when there is one.
if(MERIVANE_WINDOWS_QT AND EXISTS "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_FIND_ROOT_PATH "${MERIVANE_WINDOWS_QT}")
    list(APPEND CMAKE_PREFIX_PATH "${MERIVANE_WINDOWS_QT}")
endif()
# Qt's build tools (moc, rcc, uic) come from the build machine's own Qt, whose
# CMake files lie in its multiarch library folder.
if(MERIVANE_WINDOWS_QT AND NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE multiarch_status)
    if(multiarch_status EQUAL 0 AND build_multiarch)
        set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/${build_multiarch}/cmake" CACHE PATH
            "CMake files of the build machine's Qt")
    endif()
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
# Without Qt, the test programs carry the MinGW runtime inside, so that Wine
# needs no DLLs beside them; with Qt, its libraries and the runtime are copied
# beside the programs.
if(NOT MERIVANE_WINDOWS_QT)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
