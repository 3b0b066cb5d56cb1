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
