# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Makes a source tree a Debian source package: the debian/ folder from packaging/debian, with
# the changelog written from CHANGELOG.md and the copyright file holding LICENSE's text. Kept
# out of the tree's own debian/ until asked for, so a distribution's packaging never meets it.
# Usage: cmake -P packaging/debian-source.cmake   (in the source tree), then dpkg-buildpackage
cmake_minimum_required(VERSION 3.25)
get_filename_component(tree ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${tree}/cmake/ReleaseNotes.cmake)

file(REMOVE_RECURSE ${tree}/debian)
file(COPY ${tree}/packaging/debian/ DESTINATION ${tree}/debian PATTERN copyright.in EXCLUDE)

tarnwick_read_changelog(${tree}/CHANGELOG.md)
tarnwick_write_debian_changelog(${tree}/debian/changelog ${tree}/debian/control)

# A snapshot's tarball (its RELEASE names a version past the newest release) is packaged as that
# version, so that its package is not taken for the release.
if(EXISTS ${tree}/RELEASE)
    file(STRINGS ${tree}/RELEASE version REGEX "^version: ")
    file(STRINGS ${tree}/RELEASE commit REGEX "^commit: ")
    string(REGEX REPLACE "^version: " "" version "${version}")
    string(REGEX REPLACE "^commit: " "" commit "${commit}")
    list(GET TARNWICK_RELEASES 0 newest)
    if(NOT version STREQUAL newest)
        file(STRINGS ${tree}/debian/control maintainer REGEX "^Maintainer: ")
        string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
        tarnwick_debian_date(date ${TARNWICK_RELEASE_${newest}_DATE})
        file(READ ${tree}/debian/changelog released)
        file(WRITE ${tree}/debian/changelog
            "tarnwick (${version}) UNRELEASED; urgency=medium\n\n"
            "  * Snapshot of commit ${commit}, not a release.\n\n"
            " -- ${maintainer}  ${date}\n\n${released}")
    endif()
endif()

# The copyright file holds the licence text from LICENSE, as DEP-5 continuation lines.
file(READ ${tree}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TARNWICK_MIT_LICENSE_TEXT " ${licence}")
configure_file(${tree}/packaging/debian/copyright.in ${tree}/debian/copyright @ONLY)
