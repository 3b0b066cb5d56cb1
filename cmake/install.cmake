# SPDX-License-Identifier: MIT
# Install layout (debian/rules installs the same for the Debian package).
#
# The program reads tavrel.txt from beside its real executable, so the two go
# together into a private folder, and bin/merivane is a relative link to it.

set(MERIVANE_PRIVATE_DIR "${CMAKE_INSTALL_LIBDIR}/merivane")
file(RELATIVE_PATH MERIVANE_BIN_LINK "/${CMAKE_INSTALL_BINDIR}" "/${MERIVANE_PRIVATE_DIR}/merivane")

install(TARGETS merivane RUNTIME DESTINATION "${MERIVANE_PRIVATE_DIR}")
# The Wayland title bar, where the program looks for it: plugins/ beside it.
if(TARGET merivane_titlebar)
    install(TARGETS merivane_titlebar
            LIBRARY DESTINATION "${MERIVANE_PRIVATE_DIR}/plugins/wayland-decoration-client")
endif()
install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    file(REMOVE \"\${bindir}/merivane\")
    file(CREATE_LINK \"${MERIVANE_BIN_LINK}\" \"\${bindir}/merivane\" SYMBOLIC)
    message(STATUS \"Installing: \${bindir}/merivane -> ${MERIVANE_BIN_LINK}\")
")

if(MERIVANE_ENTRY_FILE_IN_SYSCONFDIR)
    # The file a user edits: a configuration file of the package, kept over
    # upgrades, reached from beside the executable through a link.
    set(entry_dir "${CMAKE_INSTALL_FULL_SYSCONFDIR}/merivane")
    install(FILES resources/tavrel.txt DESTINATION "${entry_dir}")
    # The file as shipped, to restore it from: dpkg does not bring back a
    # configuration file that was deleted.
    install(FILES resources/tavrel.txt DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MERIVANE_PRIVATE_DIR}/tavrel.txt\")
        file(REMOVE \"\${link}\")
        file(CREATE_LINK \"${entry_dir}/tavrel.txt\" \"\${link}\" SYMBOLIC)
        message(STATUS \"Installing: \${link} -> ${entry_dir}/tavrel.txt\")
    ")
else()
    install(FILES resources/tavrel.txt DESTINATION "${MERIVANE_PRIVATE_DIR}")
endif()

# The manual page, the changelog, the copyright and where the program departs
# from its design, for the documentation
# folder; compressed without names or times, so that builds repeat exactly.
find_program(GZIP_PROGRAM gzip REQUIRED)
# The manual page's example message names the entry file as this layout has
# it: the file to edit first, and the link beside the program after it.
set(beside_program "${CMAKE_INSTALL_PREFIX}/${MERIVANE_PRIVATE_DIR}/tavrel.txt")
if(MERIVANE_ENTRY_FILE_IN_SYSCONFDIR)
    set(MERIVANE_MAN_ENTRY_FILE "${CMAKE_INSTALL_FULL_SYSCONFDIR}/merivane/tavrel.txt")
    set(MERIVANE_MAN_ENTRY_NAMED
        "\\(lq${MERIVANE_MAN_ENTRY_FILE}\\(rq (linked from \\(lq${beside_program}\\(rq)")
    set(example "${CMAKE_INSTALL_FULL_DOCDIR}/examples/tavrel.txt")
    set(MERIVANE_MAN_RESTORE ".TP\n.I ${example}\nThe entry file as the package ships it. Where the file above was deleted\n(the package manager does not bring back a deleted configuration file),\ncopy this one in its place:\n.RS\n.nf\nsudo cp ${example} \\\\\n    ${MERIVANE_MAN_ENTRY_FILE}\n.fi\n.RE\n")
else()
    set(MERIVANE_MAN_ENTRY_FILE "${beside_program}")
    set(MERIVANE_MAN_ENTRY_NAMED "\\(lq${MERIVANE_MAN_ENTRY_FILE}\\(rq")
    set(MERIVANE_MAN_RESTORE "")
endif()
set(MERIVANE_MAN_DEPARTURES "${CMAKE_INSTALL_FULL_DOCDIR}/departures.md")
configure_file(packaging/merivane.1.in "${PROJECT_BINARY_DIR}/doc/merivane.1" @ONLY)
set(documents "${PROJECT_BINARY_DIR}/doc/merivane.1.gz" "${PROJECT_BINARY_DIR}/doc/changelog.gz")
add_custom_command(OUTPUT ${documents}
    COMMAND "${GZIP_PROGRAM}" -9nc "${PROJECT_BINARY_DIR}/doc/merivane.1"
            > "${PROJECT_BINARY_DIR}/doc/merivane.1.gz"
    COMMAND "${GZIP_PROGRAM}" -9nc "${MERIVANE_CHANGELOG}" > "${PROJECT_BINARY_DIR}/doc/changelog.gz"
    DEPENDS "${PROJECT_BINARY_DIR}/doc/merivane.1" "${MERIVANE_CHANGELOG}"
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(merivane_documents ALL DEPENDS ${documents})
install(FILES "${PROJECT_BINARY_DIR}/doc/merivane.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_BINARY_DIR}/doc/changelog.gz" debian/copyright docs/departures.md
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
