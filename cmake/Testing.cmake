# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The tests need GoogleTest, and with the window Qt Test. Unless BUILD_TESTING is given, they are
# built when those are found and left out otherwise; asked for without them, the configure stops
# and names what to install.
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    set(tarnwick_missing_test_packages)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        list(APPEND tarnwick_missing_test_packages "GoogleTest (Debian: libgtest-dev)")
    endif()
    if(TARNWICK_BUILD_WINDOW)
        find_package(Qt6 6.2 QUIET COMPONENTS Test)
        if(NOT TARGET Qt6::Test)
            list(APPEND tarnwick_missing_test_packages "Qt Test (Debian: qt6-base-dev)")
        endif()
    endif()
    list(JOIN tarnwick_missing_test_packages " and " tarnwick_missing_test_packages)

    if(NOT DEFINED BUILD_TESTING)
        if(tarnwick_missing_test_packages)
            message(STATUS "Tests left out, for want of ${tarnwick_missing_test_packages}. To "
                           "build them, install what is missing and configure with -DBUILD_TESTING=ON.")
            option(BUILD_TESTING "Build the tests" OFF)
        endif()
    elseif(tarnwick_missing_test_packages)
        message(FATAL_ERROR "BUILD_TESTING is ON, but the tests need what was not found: "
                            "${tarnwick_missing_test_packages}. Install what is missing, or "
                            "configure with -DBUILD_TESTING=OFF.")
    endif()
endif()
include(CTest)
