# SPDX-License-Identifier: MIT
# Whether the program's own Wayland title bar can be built: it needs two
# private headers of Qt's Wayland client (the decoration base class and its
# plugin interface), of exactly the installed version. They are looked for
# where a distribution installs Qt's private headers (and under
# CMAKE_PREFIX_PATH); where none does, MERIVANE_QT_WAYLAND_PRIVATE names the
# folder that holds them, and for Qt Wayland 6.4.2 (Debian 12, which packages
# none) the source carries them (third_party/). Sets
# MERIVANE_QT_WAYLAND_PRIVATE and merivane_title_bar, from the setting
# MERIVANE_WAYLAND_TITLE_BAR.
find_package(Qt6 QUIET COMPONENTS WaylandClient)
if(Qt6WaylandClient_FOUND)
    set(private_hints "")
    if(TARGET Qt6::WaylandClientPrivate)
        get_target_property(private_hints Qt6::WaylandClientPrivate INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    # Looked for again when the headers found last time have gone (a cleared
    # cache, or another Qt version).
    if(MERIVANE_QT_WAYLAND_PRIVATE AND NOT EXISTS
       "${MERIVANE_QT_WAYLAND_PRIVATE}/QtWaylandClient/private/qwaylandabstractdecoration_p.h")
        unset(MERIVANE_QT_WAYLAND_PRIVATE CACHE)
    endif()
    find_path(MERIVANE_QT_WAYLAND_PRIVATE QtWaylandClient/private/qwaylandabstractdecoration_p.h
        HINTS ${private_hints}
        PATH_SUFFIXES "qt6/QtWaylandClient/${Qt6WaylandClient_VERSION}"
                      "QtWaylandClient/${Qt6WaylandClient_VERSION}"
        DOC "Folder holding QtWaylandClient/private/ of Qt Wayland ${Qt6WaylandClient_VERSION}")
    set(carried "${PROJECT_SOURCE_DIR}/third_party/qtwayland-${Qt6WaylandClient_VERSION}")
    if(NOT MERIVANE_QT_WAYLAND_PRIVATE AND EXISTS "${carried}")
        set(MERIVANE_QT_WAYLAND_PRIVATE "${carried}" CACHE PATH
            "Folder holding QtWaylandClient/private/ of Qt Wayland ${Qt6WaylandClient_VERSION}" FORCE)
    endif()
endif()

# AUTO follows the headers, so that the bar comes as soon as they are there.
set(MERIVANE_WAYLAND_TITLE_BAR AUTO CACHE STRING
    "Build the program's own title bar for Wayland: ON, OFF, or AUTO where Qt Wayland's private headers are found")
set_property(CACHE MERIVANE_WAYLAND_TITLE_BAR PROPERTY STRINGS AUTO ON OFF)
if(MERIVANE_WAYLAND_TITLE_BAR STREQUAL "AUTO")
    if(MERIVANE_QT_WAYLAND_PRIVATE)
        set(merivane_title_bar ON)
    else()
        set(merivane_title_bar OFF)
        message(STATUS "Wayland title bar: left out, as Qt Wayland's private headers were not "
                       "found (qt6-wayland-private-dev, or -DMERIVANE_QT_WAYLAND_PRIVATE=FOLDER); "
                       "Qt's own serves instead.")
    endif()
elseif(MERIVANE_WAYLAND_TITLE_BAR)
    set(merivane_title_bar ON)
else()
    set(merivane_title_bar OFF)
endif()
