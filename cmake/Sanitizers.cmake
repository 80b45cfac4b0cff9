# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Sanitizers for every target of the project (GCC, clang), e.g. -DTARNWICK_SANITIZERS=address,undefined.
# They are directory options (add_compile_options, add_link_options: every target of the tree,
# the tests and fuzzers too) rather than CMAKE_CXX_FLAGS, so the flags a distribution or a
# developer passes stay as given, and a folder configured without them is built without them.
set(TARNWICK_SANITIZERS "" CACHE STRING
    "Sanitizers to build every target with, as -fsanitize= takes them (empty: none)")
if(TARNWICK_SANITIZERS)
    add_compile_options(-fsanitize=${TARNWICK_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TARNWICK_SANITIZERS})
endif()
