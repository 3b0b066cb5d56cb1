# SPDX-License-Identifier: MIT
# Per generator: the installer is merivane-<version>-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # A 64-bit installer from CMake's own template: the target is set before
    # makensis reads the script. CPack splits its command at spaces that are
    # not escaped, so the space between the instruction and its value is.
    # (Set here, where cpack reads the value as it stands.)
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS [[-XTarget\ amd64-unicode]])
    # Everything but the entry file is the installer's own, removed again on
    # uninstalling; the entry file is written only where none is, so that an
    # update keeps the user's entries, and it is never removed.
    set(CPACK_COMPONENTS_ALL Unspecified)
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SetOverwrite off\nFile \"${CPACK_MERIVANE_SAMPLE_ENTRIES}\"\nSetOverwrite on")
endif()
