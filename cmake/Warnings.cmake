# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Strict warnings on every target of the project; CI makes them errors.
option(TARNWICK_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(tarnwick_strict_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive-)
        if(TARNWICK_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wsign-conversion)
    if(TARNWICK_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
