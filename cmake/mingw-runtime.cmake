# SPDX-License-Identifier: MIT
# The MinGW runtime libraries a Windows program of this compiler needs beside
# it, as full paths, in `out`.
function(merivane_mingw_runtime out)
    set(paths "")
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
                        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${found}")
            find_file(found_${library} ${library} PATHS /usr/x86_64-w64-mingw32/lib
                      /usr/lib/gcc/x86_64-w64-mingw32/12-posix NO_DEFAULT_PATH REQUIRED)
            set(found "${found_${library}}")
        endif()
        list(APPEND paths "${found}")
    endforeach()
    set(${out} "${paths}" PARENT_SCOPE)
endfunction()
