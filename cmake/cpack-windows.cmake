# SPDX-License-Identifier: MIT
# Per generator: the installer is merivane-<version>-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # A 64-bit installer: the target is set before
    # makensis reads the script. CPack splits its command at spaces that are
    # not escaped, so the space between the instruction and its value is.
    # (Set here, where cpack reads the value as it stands.)
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS [[-XTarget\ amd64-unicode]])
    # The installer as Windows shows it: its own version block, drawn sharp at
    # every scale rather than stretched as a bitmap, and no installer maker's
    # name on every page.
    # Windows' version numbers have four parts.
    string(REPLACE "." ";" parts "${CPACK_PACKAGE_VERSION}.0.0.0")
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "." four_parts)
    string(JOIN "\n" CPACK_NSIS_DEFINES
        "VIProductVersion \"${four_parts}\""
        "VIAddVersionKey /LANG=0 \"ProductName\" \"Merivane\""
        "VIAddVersionKey /LANG=0 \"CompanyName\" \"${CPACK_PACKAGE_VENDOR}\""
        "VIAddVersionKey /LANG=0 \"LegalCopyright\" \"Copyright 2026 ${CPACK_PACKAGE_VENDOR}, MIT licence\""
        "VIAddVersionKey /LANG=0 \"FileVersion\" \"${CPACK_PACKAGE_VERSION}\""
        "VIAddVersionKey /LANG=0 \"ProductVersion\" \"${CPACK_PACKAGE_VERSION}\""
        # CPack's own setting adds a trim that makensis refuses off Windows.
        "BrandingText \" \"")
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    # The rest (for whom, where, updates, the entry file, the Start menu and
    # the uninstall entry) is the project's own installer script,
    # packaging/windows/NSIS.template.in. The entry file is not among the
    # files it owns: it is written only where none is, and never removed.
    set(CPACK_CUSTOM_INSTALL_VARIABLES "MERIVANE_ENTRIES_OUTSIDE_PACKAGE=ON")
endif()
# The command that signs a file, for the installer's script and the scripts
# before and after packing; empty without a certificate.
set(CPACK_MERIVANE_SIGN_COMMAND "")
if(CPACK_MERIVANE_SIGN_PKCS12)
    set(CPACK_MERIVANE_SIGN_COMMAND
        "\"${CPACK_MERIVANE_CMAKE}\" \"-DPKCS12=${CPACK_MERIVANE_SIGN_PKCS12}\" \"-DPASSWORD_FILE=${CPACK_MERIVANE_SIGN_PASSWORD_FILE}\" \"-DTIMESTAMP=${CPACK_MERIVANE_SIGN_TIMESTAMP}\" -P \"${CPACK_MERIVANE_SIGN_SCRIPT}\"")
endif()
