#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Drives the real tarnwick window from outside, as a person would: mouse clicks, keys, and the
# clipboard to read what the fields show. Runs on a private X server of its own.
# Usage: window_end_to_end.sh PATH_TO_TARNWICK
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/window_driver.sh"

passed=0
failed=0
app_pid=""

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    xvfb_stop
}
trap cleanup EXIT
xvfb_start

check() { # NAME EXPECTED ACTUAL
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
    "$program" &
    app_pid=$!
    if ! window_find "$tarnwick_title"; then
        check "the window appears" "a window" "none"
        finish
    fi
}

# Waits a few seconds for the program to end by itself; sets exit_status to its status.
wait_for_exit() {
    local tries=0 status=0
    while kill -0 "$app_pid" 2>/dev/null && [ $((tries += 1)) -le 50 ]; do sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid"
        exit_status="still running"
    else
        wait "$app_pid" || status=$?
        exit_status=$status
    fi
    app_pid=""
}

echo "# Converting with the mouse"
start_window
check "the title tells the formula" "Decimal Degrees = Degrees + minutes/60 + seconds/3600" \
    "$(xdotool getwindowname "$window_id")"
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
started=$SECONDS
window_click Convert
window_click Convert
took=$((SECONDS - started))
check "a second click in the same place does not wait for the pointer" "under 5 s" \
    "$([ "$took" -lt 5 ] && echo "under 5 s" || echo "$took s")"
window_click Exit
wait_for_exit
check "Exit ends the program, with text that is no number in a field" 0 "$exit_status"

echo "# Keyboard only"
start_window
window_keys Tab Tab Tab Tab Tab Tab space
window_keys Tab
check "Space on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(window_copy_focused)"
window_keys Tab
check "the next Tab reaches the longitude" 23.87242278888889 "$(window_copy_focused)"
window_keys Tab space
wait_for_exit
check "the next Tab reaches Exit, and Space on it ends the program" 0 "$exit_status"

echo "# Enter in a field"
start_window
window_click Text1
window_keys Return KP_Enter
window_click Text6
window_keys Return KP_Enter
check "Enter does not convert the latitude" 0 "$(window_read_field Text7)"
check "Enter does not convert the longitude" 0 "$(window_read_field Text8)"
window_click Exit
wait_for_exit
check "Exit ends the program" 0 "$exit_status"

finish
