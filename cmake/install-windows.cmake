# SPDX-License-Identifier: MIT
# The Windows edition's layout: the program, its entry file, Qt's libraries
# and plugins and the MinGW runtime, all in one folder, as Windows programs
# find their libraries beside them. CPack makes an installer (NSIS) and a zip.
install(TARGETS merivane RUNTIME DESTINATION .)
# The entry file is the user's to edit: the installer writes it only where
# there is none yet, and the uninstaller leaves it (see cpack-windows.cmake),
# so it is not among the files that the installer owns.
# The sample goes with a UTF-8 byte-order mark, by which Notepad before
# Windows 10 1903 (and Wine's) reads it as UTF-8, not as the ANSI code page;
# the program reads the mark too. The sample itself, as Linux has it, has none.
set(MERIVANE_SAMPLE_ENTRIES "${PROJECT_BINARY_DIR}/windows-sample/tavrel.txt")
string(ASCII 239 187 191 bom)
file(WRITE "${PROJECT_BINARY_DIR}/windows-sample/bom" "${bom}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${PROJECT_BINARY_DIR}/windows-sample/bom"
                        "${PROJECT_SOURCE_DIR}/resources/tavrel.txt"
                OUTPUT_FILE "${MERIVANE_SAMPLE_ENTRIES}" COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/tavrel.txt")
install(FILES "${MERIVANE_SAMPLE_ENTRIES}" DESTINATION .)
install(CODE [[
    if(MERIVANE_ENTRIES_OUTSIDE_PACKAGE)
        file(REMOVE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/tavrel.txt")
    endif()
]])
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
include(cmake/mingw-runtime.cmake)
merivane_windows_style(style)
install(FILES $<TARGET_FILE:${style}> DESTINATION styles)
merivane_mingw_runtime(runtime)
install(FILES ${runtime} DESTINATION .)

# The notices of everything shipped (notices\README.txt says what is whose):
# the program's licence, Qt's as scripts/windows-qt took them from its source,
# and the runtime's copyright files from the Debian packages that hold them;
# each with Windows line ends, which every editor there shows as lines.
function(merivane_windows_text from to)
    file(READ "${from}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${to}" "${text}")
endfunction()
cmake_path(GET Qt6_DIR PARENT_PATH qt_prefix) # lib/cmake
cmake_path(GET qt_prefix PARENT_PATH qt_prefix) # lib
cmake_path(GET qt_prefix PARENT_PATH qt_prefix)
if(NOT EXISTS "${qt_prefix}/notices/SOURCE")
    message(WARNING "This Qt (${qt_prefix}) has no notices of its own: the Windows package would "
                    "ship Qt without them. Make Qt with scripts/windows-qt.")
else()
    file(STRINGS "${qt_prefix}/notices/SOURCE" MERIVANE_QT_SOURCE LIMIT_COUNT 1)
    string(REGEX MATCH "version ([^ ]+)" _ "${MERIVANE_QT_SOURCE}")
    set(MERIVANE_QT_DEBIAN_VERSION "${CMAKE_MATCH_1}")
    set(MERIVANE_QT_VERSION "${Qt6_VERSION}")
    file(GLOB qt_notices "${qt_prefix}/notices/*.txt")
    foreach(notice IN LISTS qt_notices)
        cmake_path(GET notice FILENAME name)
        merivane_windows_text("${notice}" "${PROJECT_BINARY_DIR}/notices/Qt/${name}")
        install(FILES "${PROJECT_BINARY_DIR}/notices/Qt/${name}" DESTINATION notices/Qt)
    endforeach()
endif()
set(mingw_notices "")
foreach(library IN LISTS runtime)
    execute_process(COMMAND dpkg-query -S "${library}" OUTPUT_VARIABLE owner
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    if(failed OR NOT EXISTS "/usr/share/doc/${owner}/copyright")
        message(WARNING "No copyright file found for ${library}: its notice is not shipped.")
        continue()
    endif()
    if(NOT "MinGW\\${owner}.txt" IN_LIST mingw_notices)
        merivane_windows_text("/usr/share/doc/${owner}/copyright"
                              "${PROJECT_BINARY_DIR}/notices/MinGW/${owner}.txt")
        install(FILES "${PROJECT_BINARY_DIR}/notices/MinGW/${owner}.txt" DESTINATION notices/MinGW)
        list(APPEND mingw_notices "MinGW\\${owner}.txt")
    endif()
endforeach()
list(JOIN mingw_notices " and " MERIVANE_MINGW_NOTICES)
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpversion OUTPUT_VARIABLE MERIVANE_GCC_VERSION
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "-.*" "" MERIVANE_GCC_VERSION "${MERIVANE_GCC_VERSION}") # "12-posix"
configure_file(packaging/windows/notices.txt.in notices/README.txt @ONLY NEWLINE_STYLE CRLF)
merivane_windows_text("${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/notices/Merivane.txt")
# How to write entries, beside the file they go into.
merivane_windows_text("${PROJECT_SOURCE_DIR}/packaging/windows/writing-entries.txt"
                      "${PROJECT_BINARY_DIR}/windows-sample/Writing entries.txt")
install(FILES "${PROJECT_BINARY_DIR}/windows-sample/Writing entries.txt" DESTINATION .)
install(FILES "${PROJECT_BINARY_DIR}/notices/README.txt" "${PROJECT_BINARY_DIR}/notices/Merivane.txt"
        DESTINATION notices)
# The installer's licence page: the program's licence, then what else it
# installs and under which licences.
file(READ LICENSE licence_text)
file(READ "${PROJECT_BINARY_DIR}/notices/README.txt" notices_text)
file(WRITE "${PROJECT_BINARY_DIR}/notices/licence-page.txt"
     "${licence_text}\n\n${notices_text}\nThese notices are installed with Merivane, in its notices folder.\n")

# Qt's libraries and the runtime come with their symbols: only what loading
# needs goes to the user.
install(CODE "
    file(GLOB_RECURSE libraries \"\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\${CMAKE_INSTALL_PREFIX}/*.exe\")
    foreach(library IN LISTS libraries)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\")
    endforeach()
")

# The uninstaller's launcher, for the installer only (see
# packaging/windows/uninstall.cpp): statically linked, as it runs while the
# libraries beside it are deleted.
set(MERIVANE_WINDOWS_PACKAGING "${PROJECT_SOURCE_DIR}/packaging/windows")
set(MERIVANE_RC_DESCRIPTION "Merivane Uninstaller")
set(MERIVANE_RC_NAME "Uninstall")
configure_file(packaging/windows/merivane.rc.in uninstall/uninstall.rc @ONLY)
add_executable(merivane_uninstall WIN32 packaging/windows/uninstall.cpp
                                  "${PROJECT_BINARY_DIR}/uninstall/uninstall.rc")
set_source_files_properties("${PROJECT_BINARY_DIR}/uninstall/uninstall.rc" PROPERTIES
                            OBJECT_DEPENDS "${MERIVANE_ICO};${MERIVANE_WINDOWS_PACKAGING}/merivane.manifest")
add_dependencies(merivane_uninstall merivane_ico)
merivane_warnings(merivane_uninstall)
set_target_properties(merivane_uninstall PROPERTIES OUTPUT_NAME Uninstall
                      RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/uninstall")
target_link_options(merivane_uninstall PRIVATE -static -municode -s)
set(CPACK_MERIVANE_UNINSTALL_LAUNCHER "${PROJECT_BINARY_DIR}/uninstall/Uninstall.exe")

set(CPACK_PACKAGE_NAME "Merivane")
set(CPACK_PACKAGE_VENDOR "The Merivane developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Merivane")
set(CPACK_PACKAGE_FILE_NAME "merivane-${PROJECT_VERSION}-win64")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_BINARY_DIR}/notices/licence-page.txt")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_MUI_ICON "${MERIVANE_ICO}")
set(CPACK_PACKAGE_ICON "${MERIVANE_INSTALLER_HEADER}")
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP "${MERIVANE_INSTALLER_WIZARD}")
set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT_HOMEPAGE_URL}")
set(CPACK_MERIVANE_SAMPLE_ENTRIES "${MERIVANE_SAMPLE_ENTRIES}")
# The MSI's upgrade code: the same for every version, ever, or a newer MSI
# would install beside an older one instead of replacing it.
set(CPACK_MERIVANE_MSI_UPGRADE_CODE "77686A33-B567-4566-8036-1E3C2D6A14D0")
# Signing, when a certificate is given (here, or to cpack with -D
# CPACK_MERIVANE_SIGN_PKCS12=...): merivane.exe, the setup, its uninstaller
# and the MSI, with osslsigncode. Without one they are unsigned.
set(MERIVANE_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file of the code-signing certificate and key")
set(MERIVANE_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File that holds the certificate's password")
set(MERIVANE_SIGN_TIMESTAMP "" CACHE STRING "RFC 3161 time-stamp server's URL, if any")
set(CPACK_MERIVANE_SIGN_PKCS12 "${MERIVANE_SIGN_PKCS12}")
set(CPACK_MERIVANE_SIGN_PASSWORD_FILE "${MERIVANE_SIGN_PASSWORD_FILE}")
set(CPACK_MERIVANE_SIGN_TIMESTAMP "${MERIVANE_SIGN_TIMESTAMP}")
set(CPACK_MERIVANE_CMAKE "${CMAKE_COMMAND}")
set(CPACK_MERIVANE_SIGN_SCRIPT "${PROJECT_SOURCE_DIR}/packaging/windows/sign.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-windows-sign.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/cpack-windows-msi.cmake")
# The installer's script is the project's own (see that file for why).
list(APPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-windows.cmake")
include(CPack)

