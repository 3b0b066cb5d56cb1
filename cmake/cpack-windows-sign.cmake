# SPDX-License-Identifier: MIT
# Before CPack packs the staged files: merivane.exe signed, when a certificate
# is given, so that the zip, the setup and the MSI carry the signed program;
# for the setup, the uninstaller's launcher put where its script takes it
# from, and signed too.
if(CPACK_MERIVANE_SIGN_COMMAND)
    separate_arguments(sign UNIX_COMMAND "${CPACK_MERIVANE_SIGN_COMMAND}")
endif()
if(sign)
    execute_process(COMMAND ${sign} "${CPACK_TEMPORARY_DIRECTORY}/merivane.exe" COMMAND_ERROR_IS_FATAL ANY)
endif()
if(CPACK_GENERATOR STREQUAL "NSIS")
    file(COPY_FILE "${CPACK_MERIVANE_UNINSTALL_LAUNCHER}" "${CPACK_TOPLEVEL_DIRECTORY}/Uninstall.exe")
    if(sign)
        execute_process(COMMAND ${sign} "${CPACK_TOPLEVEL_DIRECTORY}/Uninstall.exe" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()
