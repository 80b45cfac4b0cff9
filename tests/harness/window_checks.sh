# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# What the tests that drive tarnwick's window from outside share: named checks that are counted,
# the closing line, starting the program, and the conversions every such test makes with the
# mouse. (Waiting for the program to end is tests/harness/window_driver.sh's window_wait_exit.)
# Usage:  source tests/harness/window_driver.sh; source tests/harness/window_checks.sh
#
# check NAME EXPECTED ACTUAL   prints "ok: NAME", or "FAILED: NAME: expected ..., got ...".
# finish                       prints "N passed, N failed" and exits, 1 if any check failed.
# start_window COMMAND...      starts COMMAND in the background (its pid in app_pid) and waits
#                              window_wait_seconds (15 unless set) for tarnwick's window; with
#                              no window that is a failed check, and it finishes.
# check_mouse_conversions      in a window that shows the sample position: Convert, a southern
#                              and western position, and bad minutes with the other row still
#                              converting.
# shellcheck shell=bash

passed=0
failed=0
check() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
        passed=$((passed + 1))
    else
        echo "FAILED: $1: expected '$2', got '$3'"
        failed=$((failed + 1))
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    exit $((failed > 0))
}

start_window() {
    "$@" &
    # shellcheck disable=SC2034 # read by window_wait_exit and the caller's clean-up
    app_pid=$!
    # shellcheck disable=SC2154 # tarnwick_title comes with tests/harness/window_driver.sh
    if ! window_find "$tarnwick_title" "${window_wait_seconds:-15}"; then
        check "the window appears" "a window" "none"
        finish
    fi
}

check_mouse_conversions() {
    window_click Convert
    check "the sample latitude" 61.47542676666667 "$(window_read_field Text7)"
    check "the sample longitude" 23.87242278888889 "$(window_read_field Text8)"
    window_type Text1 "61 S"
    window_type Text4 "-23"
    window_click Convert
    check "a southern latitude is negative" -61.47542676666667 "$(window_read_field Text7)"
    check "a western longitude is negative" -23.87242278888889 "$(window_read_field Text8)"
    window_type Text2 "x"
    window_click Convert
    check "bad minutes are reported" "invalid minutes" "$(window_read_field Text7)"
    check "the other row still converts" -23.87242278888889 "$(window_read_field Text8)"
}
