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

# The copyright file holds the licence text from LICENSE, as DEP-5 continuation lines.
file(READ ${tree}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n+$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TARNWICK_MIT_LICENSE_TEXT " ${licence}")
configure_file(${tree}/packaging/debian/copyright.in ${tree}/debian/copyright @ONLY)
