# SPDX-License-Identifier: MIT
# The MinGW runtime libraries a Windows program of this compiler needs beside
# it, as full paths, in `out`. The compiler knows where its own runtime lies.
function(merivane_mingw_runtime out)
    set(paths "")
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
            message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${library} lies: "
                                "install its MinGW-w64 runtime")
        endif()
        cmake_path(NORMAL_PATH found)
        list(APPEND paths "${found}")
    endforeach()
    set(${out} "${paths}" PARENT_SCOPE)
endfunction()

# The Windows style plugin of this Qt, as a target, in `out`: Qt 6.4 ships
# the Windows Vista style, Qt 6.7 and later the Windows 11 ("modern") one.
# Without one the windows would draw in Qt's Fusion style, which no Windows
# user has, so a Qt without either is refused.
function(merivane_windows_style out)
    foreach(plugin IN ITEMS Qt6::QModernWindowsStylePlugin Qt6::QWindowsVistaStylePlugin)
        if(TARGET ${plugin})
            set(${out} ${plugin} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "This Qt for Windows has no Windows style plugin (qwindowsvistastyle or "
                        "qmodernwindowsstyle): build it with scripts/windows-qt.")
endfunction()
