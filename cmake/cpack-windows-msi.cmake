# SPDX-License-Identifier: MIT
# After the zip: the MSI, for administrators who deploy through Group Policy
# or a management tool, made with wixl from the zip's very files. Installed
# for every user, into Program Files\Merivane, with one Start-menu shortcut;
# its upgrade code stays the same across versions, so a newer MSI replaces an
# older one. tavrel.txt is the user's: never overwritten, and left on removal.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
endif()
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(NOT WIXL OR NOT MSIBUILD)
    message(WARNING "No wixl or msibuild (Debian packages wixl, msitools): no MSI is made.")
    return()
endif()
# wixl takes the files' paths relative to where it runs.
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
cmake_path(GET stage FILENAME stage_name)
file(COPY_FILE "${CPACK_NSIS_MUI_ICON}" "${CPACK_TOPLEVEL_DIRECTORY}/merivane.ico")
set(msi "${CPACK_PACKAGE_DIRECTORY}/merivane-${CPACK_PACKAGE_VERSION}-win64.msi")

# The XML of FOLDER's files and folders (relative to the stage), each file a
# component of its own, keyed by its path so that it keeps its identity
# across versions.
function(merivane_msi_folder folder indent out)
    set(xml "")
    set(base "${stage}")
    if(folder)
        set(base "${stage}/${folder}")
    endif()
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${base}" "${base}/*")
    list(SORT entries)
    foreach(name IN LISTS entries)
        set(path "${name}")
        if(folder)
            set(path "${folder}/${name}")
        endif()
        string(MD5 id "${path}")
        string(REPLACE "&" "&amp;" xml_name "${name}")
        if(IS_DIRECTORY "${base}/${name}")
            merivane_msi_folder("${path}" "${indent}  " inner)
            string(APPEND xml "${indent}<Directory Id=\"d${id}\" Name=\"${xml_name}\">\n${inner}${indent}</Directory>\n")
            continue()
        endif()
        # The entry file and the program by name (the MSI's table fix-up
        # and the shortcut name them), the rest by their path's hash.
        set(component "c${id}")
        set(file_id "f${id}")
        set(shortcut "")
        if(path STREQUAL "tavrel.txt")
            set(component Entries)
            set(file_id Entries)
        elseif(path STREQUAL "merivane.exe")
            set(component Program)
            set(file_id Program)
            string(CONCAT shortcut "\n${indent}    <Shortcut Id=\"StartMenu\" Directory=\"ProgramMenuFolder\""
                   " Name=\"Merivane\" WorkingDirectory=\"INSTALLDIR\"/>\n${indent}  ")
        endif()
        string(APPEND xml
            "${indent}<Component Id=\"${component}\" Guid=\"*\" Win64=\"yes\">\n"
            "${indent}  <File Id=\"${file_id}\" Source=\"${stage_name}/${path}\" KeyPath=\"yes\">${shortcut}</File>\n"
            "${indent}</Component>\n")
        set_property(GLOBAL APPEND PROPERTY merivane_msi_components "${component}")
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()
merivane_msi_folder("" "          " folders)
get_property(components GLOBAL PROPERTY merivane_msi_components)
set(refs "")
foreach(component IN LISTS components)
    string(APPEND refs "      <ComponentRef Id=\"${component}\"/>\n")
endforeach()

set(wxs "${CPACK_TOPLEVEL_DIRECTORY}/merivane.wxs")
file(WRITE "${wxs}" "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Product Id=\"*\" Name=\"Merivane\" Language=\"1033\" Version=\"${CPACK_PACKAGE_VERSION}\"
           Manufacturer=\"${CPACK_PACKAGE_VENDOR}\" UpgradeCode=\"${CPACK_MERIVANE_MSI_UPGRADE_CODE}\">
    <Package InstallerVersion=\"500\" Compressed=\"yes\" InstallScope=\"perMachine\"
             Description=\"Merivane ${CPACK_PACKAGE_VERSION}\" Manufacturer=\"${CPACK_PACKAGE_VENDOR}\"/>
    <Media Id=\"1\" Cabinet=\"merivane.cab\" EmbedCab=\"yes\"/>
    <Icon Id=\"merivane.ico\" SourceFile=\"merivane.ico\"/>
    <Property Id=\"ARPPRODUCTICON\" Value=\"merivane.ico\"/>
    <Property Id=\"ARPNOMODIFY\" Value=\"1\"/>
    <Property Id=\"ARPNOREPAIR\" Value=\"1\"/>
    <Property Id=\"ARPURLINFOABOUT\" Value=\"${CPACK_NSIS_URL_INFO_ABOUT}\"/>
    <Property Id=\"ARPCOMMENTS\" Value=\"Removing Merivane leaves your entry file, tavrel.txt, in its folder.\"/>
    <Upgrade Id=\"${CPACK_MERIVANE_MSI_UPGRADE_CODE}\">
      <UpgradeVersion Minimum=\"0.0.0\" IncludeMinimum=\"yes\" Maximum=\"${CPACK_PACKAGE_VERSION}\"
                      IncludeMaximum=\"no\" Property=\"OLDERFOUND\"/>
      <UpgradeVersion Minimum=\"${CPACK_PACKAGE_VERSION}\" IncludeMinimum=\"no\" OnlyDetect=\"yes\"
                      Property=\"NEWERFOUND\"/>
    </Upgrade>
    <Condition Message=\"A newer version of Merivane is installed.\">NOT NEWERFOUND</Condition>
    <InstallExecuteSequence>
      <RemoveExistingProducts After=\"InstallValidate\"/>
    </InstallExecuteSequence>
    <Directory Id=\"TARGETDIR\" Name=\"SourceDir\">
      <Directory Id=\"ProgramFiles64Folder\">
        <Directory Id=\"INSTALLDIR\" Name=\"Merivane\">
${folders}        </Directory>
      </Directory>
      <Directory Id=\"ProgramMenuFolder\"/>
    </Directory>
    <Feature Id=\"Merivane\" Level=\"1\">
${refs}    </Feature>
  </Product>
</Wix>
")
file(REMOVE "${msi}")
execute_process(COMMAND "${WIXL}" -a x64 -o "${msi}" "${wxs}" WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed OR NOT EXISTS "${msi}")
    message(FATAL_ERROR "wixl could not make ${msi}: ${output}")
endif()
# The entry file's component is permanent (left on removal) and never
# overwritten (kept on upgrade), attributes wixl does not write: 256 (64-bit)
# + 16 (permanent) + 128 (never overwrite).
# And the shortcut starts the program itself, where wixl names the feature
# (an advertised shortcut, which needs the Windows Installer to start).
execute_process(COMMAND "${MSIBUILD}" "${msi}"
                        -q "UPDATE `Component` SET `Attributes` = 400 WHERE `Component` = 'Entries'"
                        -q "UPDATE `Shortcut` SET `Target` = '[#Program]' WHERE `Shortcut` = 'StartMenu'"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    message(FATAL_ERROR "msibuild could not mark the entry file's component in ${msi}: ${output}")
endif()
if(CPACK_MERIVANE_SIGN_COMMAND)
    separate_arguments(sign UNIX_COMMAND "${CPACK_MERIVANE_SIGN_COMMAND}")
    execute_process(COMMAND ${sign} "${msi}" COMMAND_ERROR_IS_FATAL ANY)
endif()
message(STATUS "CPack: - package: ${msi} generated.")
