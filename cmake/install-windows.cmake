# SPDX-License-Identifier: MIT
# The Windows edition's layout: the program, its entry file, Qt's libraries
# and plugins and the MinGW runtime, all in one folder, as Windows programs
# find their libraries beside them. CPack makes an installer (NSIS) and a zip.
install(TARGETS merivane RUNTIME DESTINATION .)
# The entry file is the user's to edit: the installer writes it only where
# there is none yet, and the uninstaller leaves it (see cpack-windows.cmake),
# so it is not among the files that the installer owns.
install(FILES resources/tavrel.txt DESTINATION .)
install(CODE [[
    if(MERIVANE_ENTRIES_OUTSIDE_PACKAGE)
        file(REMOVE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/tavrel.txt")
    endif()
]])
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()
include(cmake/mingw-runtime.cmake)
merivane_mingw_runtime(runtime)
install(FILES ${runtime} DESTINATION .)

# Qt's libraries and the runtime come with their symbols: only what loading
# needs goes to the user.
install(CODE "
    file(GLOB_RECURSE libraries \"\${CMAKE_INSTALL_PREFIX}/*.dll\" \"\${CMAKE_INSTALL_PREFIX}/*.exe\")
    foreach(library IN LISTS libraries)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\")
    endforeach()
")

set(CPACK_PACKAGE_NAME "Merivane")
set(CPACK_PACKAGE_VENDOR "The Merivane developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Merivane")
# One name for every version, so that a newer one installs over an older one:
# the same uninstall entry and the same Start-menu folder.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Merivane")
set(CPACK_PACKAGE_FILE_NAME "merivane-${PROJECT_VERSION}-win64")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_STRIP_FILES ON)
set(MERIVANE_SAMPLE_ENTRIES "${PROJECT_SOURCE_DIR}/resources/tavrel.txt")
# A 64-bit installer for a 64-bit program, into the 64-bit Program Files: see
# cpack-windows.cmake for the target.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${MERIVANE_ICO}")
set(CPACK_NSIS_MUI_UNIICON "${MERIVANE_ICO}")
set(CPACK_PACKAGE_ICON "${MERIVANE_INSTALLER_HEADER}")
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP "${MERIVANE_INSTALLER_WIZARD}")
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP "${MERIVANE_INSTALLER_WIZARD}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "merivane.exe")
set(CPACK_NSIS_DISPLAY_NAME "Merivane")
# Also the Start-menu folder's name, which carries no version.
set(CPACK_NSIS_PACKAGE_NAME "Merivane")
set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT_HOMEPAGE_URL}")
set(CPACK_MERIVANE_SAMPLE_ENTRIES "${MERIVANE_SAMPLE_ENTRIES}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-windows.cmake")
include(CPack)

