# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads variant, which
# std::thread and Qt need). Used for qtbase, GoogleTest and tarnwick alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and CMake packages come from the Windows side only; programs (moc, uic, rcc)
# always from the build machine.
# TARNWICK_WINDOWS_ROOTS adds the prefixes of libraries built for Windows here (Qt, GoogleTest).
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TARNWICK_WINDOWS_ROOTS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARNWICK_WINDOWS_ROOTS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The same sources give the same files wherever they are built: the folders of the source and
# the build are not compiled in (__FILE__, debug information), and the linker writes no time
# stamp into the executable's header.
# A section per function and datum, as Qt compiles its own modules but not the third-party code
# it bundles, for the link with --gc-sections that Qt's static QtCore asks for. For Windows that
# link leaves out only data that nothing refers to, not code: GNU ld keeps every function's
# unwind entry (.pdata), and each entry keeps its function.
string(APPEND CMAKE_C_FLAGS_INIT
    " -ffunction-sections -fdata-sections"
    " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=/src -ffile-prefix-map=${CMAKE_BINARY_DIR}=/build")
string(APPEND CMAKE_CXX_FLAGS_INIT
    " -ffunction-sections -fdata-sections"
    " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=/src -ffile-prefix-map=${CMAKE_BINARY_DIR}=/build")
foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")
endforeach()
