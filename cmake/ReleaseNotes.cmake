# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The releases of CHANGELOG.md, for what names a release: the manual page, the software-centre
# metadata and the release's date.
#
# Included: tarnwick_read_changelog(FILE) sets TARNWICK_RELEASES (the versions, newest first) and,
# for each VERSION, TARNWICK_RELEASE_<VERSION>_DATE (YYYY-MM-DD) and _ITEMS (a list, one item's
# lines joined by "\n"); the functions below write those releases in other forms. A section
# "## Unreleased" may stand above the newest release, for work not released yet: it names no
# release, so nothing built from here shows it (scripts/release refuses a tree that has one).

function(tarnwick_read_changelog file)
    file(READ ${file} text)
    if(text MATCHES ";")
        message(FATAL_ERROR "${file}: a semicolon would split an item in two; write it otherwise")
    endif()
    string(REGEX MATCHALL "[^\n]*\n" lines "${text}")
    set(releases)
    set(version)
    set(unreleased FALSE)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "\n$" "" line "${line}")
        if(line STREQUAL "## Unreleased")
            if(releases OR unreleased)
                message(FATAL_ERROR "${file}: \"## Unreleased\" stands once, above the newest release")
            endif()
            set(unreleased TRUE) # what follows, up to the next release, is for people only
        elseif(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            list(APPEND releases ${version})
            set(TARNWICK_RELEASE_${version}_DATE ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(items_${version})
        elseif(line MATCHES "^##")
            message(FATAL_ERROR "${file}: a release heading is \"## VERSION (YYYY-MM-DD)\" "
                                "(or \"## Unreleased\" above them): ${line}")
        elseif(version AND line MATCHES "^- (.+)$")
            list(APPEND items_${version} "${CMAKE_MATCH_1}")
        elseif(version AND line MATCHES "^  ([^ ].*)$")
            list(POP_BACK items_${version} item)
            list(APPEND items_${version} "${item}\n${CMAKE_MATCH_1}")
        elseif(version AND NOT line STREQUAL "")
            message(FATAL_ERROR "${file}: under a release, only \"- \" items and their indented lines: ${line}")
        endif()
    endforeach()
    if(NOT releases)
        message(FATAL_ERROR "${file} names no release")
    endif()
    foreach(version IN LISTS releases)
        if(NOT items_${version})
            message(FATAL_ERROR "${file}: release ${version} says nothing about what changed")
        endif()
        set(TARNWICK_RELEASE_${version}_ITEMS "${items_${version}}" PARENT_SCOPE)
    endforeach()
    set(TARNWICK_RELEASES ${releases} PARENT_SCOPE)
endfunction()

# The metainfo <releases> children, newest first.
function(tarnwick_metainfo_releases out_var)
    set(xml)
    foreach(version IN LISTS TARNWICK_RELEASES)
        string(APPEND xml "    <release version=\"${version}\" date=\"${TARNWICK_RELEASE_${version}_DATE}\">\n"
                          "      <description>\n        <ul>\n")
        foreach(item IN LISTS TARNWICK_RELEASE_${version}_ITEMS)
            string(REPLACE "&" "&amp;" item "${item}")
            string(REPLACE "<" "&lt;" item "${item}")
            string(REPLACE ">" "&gt;" item "${item}")
            string(REPLACE "\n" "\n            " item "${item}")
            string(APPEND xml "          <li>${item}</li>\n")
        endforeach()
        string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(${out_var} "${xml}" PARENT_SCOPE)
endfunction()

# YYYY-MM-DD as Debian's changelog writes a date (RFC 5322, at midnight UTC).
function(tarnwick_debian_date out_var date)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-(0?([0-9]+))$" _ "${date}")
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(day_written ${CMAKE_MATCH_3})
    set(day ${CMAKE_MATCH_4})
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months - Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET months ${month} month_name)
    set(year_written ${year})
    # Days since 1970-01-01 of a proleptic Gregorian date, counted from March so the leap day
    # falls last; then the weekday, 1970-01-01 being a Thursday.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    list(GET weekdays ${weekday} weekday_name)
    set(${out_var} "${weekday_name}, ${day_written} ${month_name} ${year_written} 00:00:00 +0000"
        PARENT_SCOPE)
endfunction()

# As a script, prints the newest release's version and date: "1.2 2026-12-18".
#   cmake -P cmake/ReleaseNotes.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tarnwick_read_changelog(${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
    list(GET TARNWICK_RELEASES 0 newest)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${newest} ${TARNWICK_RELEASE_${newest}_DATE}")
endif()
