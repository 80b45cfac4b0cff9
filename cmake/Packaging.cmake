# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A Debian package of the installed tree: `cpack -G DEB` in the build folder.

# The project has no mail domain of its own yet; .invalid is reserved for names that never resolve.
set(TARNWICK_PACKAGE_MAINTAINER "tarnwick developers <dev@tarnwick.invalid>" CACHE STRING
    "Maintainer of the Debian package and its changelog, as \"Name <address>\"")

add_subdirectory(packaging)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the tarnwick developers")
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert degrees, minutes and seconds to decimal degrees")
# CPack puts the summary above this, as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[tarnwick is one small window that converts a geographic position from
degrees, minutes and seconds into decimal degrees: type the latitude and the
longitude, press Convert, and read both coordinates, south and west negative.
.
The fields take what maps and documents print: a decimal point or comma,
exponents, the degree, minute and second marks and the hemisphere letters.
The result is computed in double precision and shown with the fewest digits
that give the same number back; a field that cannot be read is named instead.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the Qt runtime packages the executable links against; the layout also
# needs the metric-compatible face it was drawn with, which no library pulls in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Without it a Wayland session that has no XWayland cannot show the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_STRIP_FILES ON)
set(CPACK_TARNWICK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripForDebian.cmake)
# Debian links its programs with immediate binding and a read-only relocation table.
if(CMAKE_SYSTEM_NAME STREQUAL Linux)
    target_link_options(tarnwick PRIVATE LINKER:-z,relro,-z,now)
endif()
# The copyright, changelog and lintian overrides are the package's own and stay out of a plain
# `cmake --install`.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
