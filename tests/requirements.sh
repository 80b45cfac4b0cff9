# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# What a test needs of the machine. A test that cannot have it reports itself skipped, with the
# reason, by exiting with 77 (its CTest SKIP_RETURN_CODE), so that a package build with only its
# Build-Depends still runs the rest; scripts/test and CI fail on any skip.
# Usage: . tests/requirements.sh; require_tools TEST_NAME TOOL...
# shellcheck shell=sh

require_tools() {
    required_by=$1
    shift
    for required_tool in "$@"; do
        case $required_tool in
            *-NOTFOUND) # a path CMake looked for at configure time
                echo "$required_by: skipped, CMake found no ${required_tool%-NOTFOUND}"
                exit 77 ;;
        esac
        if ! command -v "$required_tool" >/dev/null 2>&1; then
            echo "$required_by: skipped, $required_tool is not installed"
            exit 77
        fi
    done
}
