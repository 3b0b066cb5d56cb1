# SPDX-License-Identifier: MIT
# The release as the changelog records it: its first entry must be the
# project's version, and its date is the release date the metainfo and the
# manual page give.
set(MERIVANE_CHANGELOG "${PROJECT_SOURCE_DIR}/debian/changelog")
file(STRINGS "${MERIVANE_CHANGELOG}" heading LIMIT_COUNT 1)
if(NOT heading MATCHES "^merivane \\(([^)]+)\\)")
    message(FATAL_ERROR "${MERIVANE_CHANGELOG}: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${MERIVANE_CHANGELOG} is at version ${CMAKE_MATCH_1}, "
                        "the project at ${PROJECT_VERSION}: add a changelog entry")
endif()
file(STRINGS "${MERIVANE_CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${MERIVANE_CHANGELOG}: the first entry has no date")
endif()
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
foreach(part day month)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
        set(${part} "0${${part}}")
    endif()
endforeach()
set(MERIVANE_RELEASE_DATE "${year}-${month}-${day}")
