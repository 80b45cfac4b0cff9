# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Makes an unpacked source tarball a Debian source package: the debian/ folder from
# packaging/debian, its changelog signed by the Maintainer of debian/control (written there
# only) and the copyright file holding LICENSE's text. Kept out of the tree's own debian/ until
# asked for, so a distribution's packaging never meets it.
# Usage: cmake -P packaging/debian-source.cmake   (in the source tree), then dpkg-buildpackage
cmake_minimum_required(VERSION 3.25)
get_filename_component(tree ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${tree}/cmake/ReleaseNotes.cmake)

file(REMOVE_RECURSE ${tree}/debian)
file(COPY ${tree}/packaging/debian/ DESTINATION ${tree}/debian
    PATTERN copyright.in EXCLUDE PATTERN changelog EXCLUDE)

file(STRINGS ${tree}/debian/control maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
file(READ ${tree}/packaging/debian/changelog changelog)
string(REPLACE "@MAINTAINER@" "${maintainer}" changelog "${changelog}")

# A snapshot's tarball (its RELEASE names a version past the newest release) is packaged as that
# version, so that its package is not taken for the release's.
if(EXISTS ${tree}/RELEASE)
    file(STRINGS ${tree}/RELEASE version REGEX "^version: ")
    file(STRINGS ${tree}/RELEASE commit REGEX "^commit: ")
    string(REGEX REPLACE "^version: " "" version "${version}")
    string(REGEX REPLACE "^commit: " "" commit "${commit}")
    if(version MATCHES "\\+git")
        tarnwick_read_changelog(${tree}/CHANGELOG.md)
        list(GET TARNWICK_RELEASES 0 newest)
        tarnwick_debian_date(date ${TARNWICK_RELEASE_${newest}_DATE})
        string(ASCII 59 semicolon) # a literal ";" in a string would be a list separator
        string(CONCAT changelog "tarnwick (${version}-1) UNRELEASED${semicolon} urgency=medium\n\n"
                                "  * Snapshot of commit ${commit}, not a release.\n\n"
                                " -- ${maintainer}  ${date}\n\n${changelog}")
    endif()
endif()
file(WRITE ${tree}/debian/changelog "${changelog}")

# The copyright file holds the licence text from LICENSE, as DEP-5 continuation lines.
file(READ ${tree}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TARNWICK_MIT_LICENSE_TEXT " ${licence}")
configure_file(${tree}/packaging/debian/copyright.in ${tree}/debian/copyright @ONLY)
