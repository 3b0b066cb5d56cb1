# SPDX-License-Identifier: MIT
# Per generator: the installer is merivane-<version>-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
if(CPACK_GENERATOR STREQUAL "NSIS")
    # Everything but the entry file is the installer's own, removed again on
    # uninstalling; the entry file is written only where none is, so that an
    # update keeps the user's entries, and it is never removed.
    set(CPACK_COMPONENTS_ALL Unspecified)
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SetOverwrite off\nFile \"${CPACK_MERIVANE_SAMPLE_ENTRIES}\"\nSetOverwrite on")
endif()
