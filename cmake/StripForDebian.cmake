# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Run by cpack before it packs: strips the executable as Debian's own packages are stripped,
# without the compiler's version notes (.comment, .note), which plain `strip` keeps.
file(GLOB_RECURSE executables LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER executables INCLUDE REGEX "/usr/bin/tarnwick$")
foreach(executable IN LISTS executables)
    execute_process(
        COMMAND "${CPACK_TARNWICK_STRIP}" --remove-section=.comment --remove-section=.note
                --strip-unneeded "${executable}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
