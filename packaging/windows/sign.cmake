# SPDX-License-Identifier: MIT
# Signs one Windows file in place with osslsigncode (Authenticode, SHA-256):
#   cmake -DPKCS12=CERT.p12 -DPASSWORD_FILE=FILE [-DTIMESTAMP=URL] -P sign.cmake FILE
# The password is read from its file by osslsigncode, never given on a
# command line, where other users of the machine could see it.
math(EXPR last "${CMAKE_ARGC} - 1")
set(file "${CMAKE_ARGV${last}}")
if(NOT EXISTS "${PKCS12}")
    message(FATAL_ERROR "No certificate to sign ${file} with: ${PKCS12} does not exist.")
endif()
if(NOT EXISTS "${PASSWORD_FILE}")
    message(FATAL_ERROR "No password file for ${PKCS12}: ${PASSWORD_FILE} does not exist.")
endif()
find_program(OSSLSIGNCODE osslsigncode REQUIRED)
set(timestamp "")
if(TIMESTAMP)
    set(timestamp -ts "${TIMESTAMP}")
endif()
file(REMOVE "${file}.signed")
execute_process(COMMAND "${OSSLSIGNCODE}" sign -pkcs12 "${PKCS12}" -readpass "${PASSWORD_FILE}"
                        -h sha256 -n Merivane ${timestamp} -in "${file}" -out "${file}.signed"
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
    file(REMOVE "${file}.signed")
    message(FATAL_ERROR "osslsigncode could not sign ${file}: ${output}")
endif()
file(RENAME "${file}.signed" "${file}")
