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
source "$(dirname "${BASH_SOURCE[0]}")/../window_checks.sh"

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    xvfb_stop
}
trap cleanup EXIT
xvfb_start

echo "# Converting with the mouse"
start_window "$program"
check "the title tells the formula" "Decimal Degrees = Degrees + minutes/60 + seconds/3600" \
    "$(xdotool getwindowname "$window_id")"
check_mouse_conversions
started=$SECONDS
window_click Convert
window_click Convert
took=$((SECONDS - started))
check "a second click in the same place does not wait for the pointer" "under 5 s" \
    "$([ "$took" -lt 5 ] && echo "under 5 s" || echo "$took s")"
window_click Exit
window_wait_exit
check "Exit ends the program, with text that is no number in a field" 0 "$exit_status"

echo "# Keyboard only"
start_window "$program"
window_keys Tab Tab Tab Tab Tab Tab space
window_keys Tab
check "Space on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(window_copy_focused)"
window_keys Tab
check "the next Tab reaches the longitude" 23.87242278888889 "$(window_copy_focused)"
window_keys Tab space
window_wait_exit
check "the next Tab reaches Exit, and Space on it ends the program" 0 "$exit_status"

echo "# Enter in a field"
start_window "$program"
window_click Text1
window_keys Return KP_Enter
window_click Text6
window_keys Return KP_Enter
check "Enter does not convert the latitude" 0 "$(window_read_field Text7)"
check "Enter does not convert the longitude" 0 "$(window_read_field Text8)"
window_click Exit
window_wait_exit
check "Exit ends the program" 0 "$exit_status"

finish
