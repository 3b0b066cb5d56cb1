# SPDX-License-Identifier: MIT
# Per generator: the installer is merivane-<version>-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    # A 64-bit installer from CMake's own template: the target is set before
    # makensis reads the script. CPack splits its command at spaces that are
    # not escaped, so the space between the instruction and its value is.
    # (Set here, where cpack reads the value as it stands.)
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS [[-XTarget\ amd64-unicode]])
    # The installer as Windows shows it: its own version block, drawn sharp at
    # every scale rather than stretched as a bitmap, no installer maker's
    # name on every page, and a way to start the program from its last page.
    # Windows' version numbers have four parts.
    string(REPLACE "." ";" parts "${CPACK_PACKAGE_VERSION}.0.0.0")
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "." four_parts)
    string(JOIN "\n" CPACK_NSIS_DEFINES
        "VIProductVersion \"${four_parts}\""
        "VIAddVersionKey /LANG=0 \"ProductName\" \"Merivane\""
        "VIAddVersionKey /LANG=0 \"FileDescription\" \"Merivane Setup\""
        "VIAddVersionKey /LANG=0 \"CompanyName\" \"${CPACK_PACKAGE_VENDOR}\""
        "VIAddVersionKey /LANG=0 \"LegalCopyright\" \"Copyright 2026 ${CPACK_PACKAGE_VENDOR}, MIT licence\""
        "VIAddVersionKey /LANG=0 \"FileVersion\" \"${CPACK_PACKAGE_VERSION}\""
        "VIAddVersionKey /LANG=0 \"ProductVersion\" \"${CPACK_PACKAGE_VERSION}\""
        # CPack's own setting adds a trim that makensis refuses off Windows.
        "BrandingText \" \"")
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN "merivane.exe")
    # Everything but the entry file is the installer's own, removed again on
    # uninstalling; the entry file is written only where none is, so that an
    # update keeps the user's entries, and it is never removed.
    set(CPACK_CUSTOM_INSTALL_VARIABLES "MERIVANE_ENTRIES_OUTSIDE_PACKAGE=ON")
    set(uninstall_key [[SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Merivane"]])
    string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
        "SetOverwrite off"
        "File \"${CPACK_MERIVANE_SAMPLE_ENTRIES}\""
        "SetOverwrite on"
        # What Apps & features shows and uses: the size in KiB, a silent
        # uninstall, and no Modify or Repair buttons, as numbers.
        "SectionGetSize 0 $0"
        "WriteRegDWORD ${uninstall_key} \"EstimatedSize\" $0"
        "WriteRegStr ${uninstall_key} \"QuietUninstallString\" '\"$INSTDIR\\Uninstall.exe\" /S'"
        "WriteRegDWORD ${uninstall_key} \"NoModify\" 1"
        "WriteRegDWORD ${uninstall_key} \"NoRepair\" 1")
    # The Start-menu entry starts the program where it is installed, with its
    # icon; the uninstaller removes it from the folder it was put in.
    set(CPACK_NSIS_CREATE_ICONS_EXTRA
        [[CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Merivane.lnk" "$INSTDIR\merivane.exe" "" "$INSTDIR\merivane.exe" 0]])
    set(CPACK_NSIS_DELETE_ICONS_EXTRA [[Delete "$SMPROGRAMS\$MUI_TEMP\Merivane.lnk"]])
    # Earlier installers put the version in the names of their uninstall
    # entry and Start-menu folder ("Merivane 1.0"): installing over one takes
    # away its shortcuts, folder and entries, as its files are replaced.
    string(JOIN "\n" CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
        "StrCpy $R0 0"
        "merivane_older_loop:"
        "EnumRegKey $R1 SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\" $R0"
        "StrCmp $R1 \"\" merivane_older_done"
        "StrCpy $R2 $R1 9"
        "StrCmp $R2 \"Merivane \" 0 merivane_older_next"
        "ReadRegStr $R3 SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$R1\" \"StartMenu\""
        "StrCmp $R3 \"\" merivane_older_keys"
        "Delete \"$SMPROGRAMS\\$R3\\Merivane.lnk\""
        "Delete \"$SMPROGRAMS\\$R3\\Uninstall.lnk\""
        "RMDir \"$SMPROGRAMS\\$R3\""
        "merivane_older_keys:"
        "DeleteRegKey SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$R1\""
        "DeleteRegKey SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\\$R1\""
        # The keys shift down by one when one is deleted.
        "Goto merivane_older_loop"
        "merivane_older_next:"
        "IntOp $R0 $R0 + 1"
        "Goto merivane_older_loop"
        "merivane_older_done:")
endif()
