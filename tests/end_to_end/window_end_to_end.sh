#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Drives the real tarnwick window from outside, as a person would: mouse clicks, keys, and the
# clipboard to read what the fields show. Runs on a private X server of its own.
# Usage: window_end_to_end.sh PATH_TO_TARNWICK
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools window_end_to_end Xvfb xauth xdotool xclip
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../harness/window_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../harness/window_checks.sh"

trap window_cleanup EXIT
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

echo "# Enter on the focused button"
start_window "$program"
window_keys Tab Tab Tab Tab Tab Tab Return Tab
check "Return on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(window_copy_focused)"
window_keys Tab Tab KP_Enter
window_wait_exit
check "Tab twice more reaches Exit, and the keypad's Enter on it ends the program" 0 \
    "$exit_status"

echo "# Pasting a whole coordinate"
start_window "$program"
window_paste Text1 $'41\u00b018\u203255\u2033N' # 41°18′55″N
window_type Text2 ""
window_type Text3 ""
window_click Convert
check "a pasted whole coordinate, with its minutes and seconds cleared" 41.31527777777777 \
    "$(window_read_field Text7)"
window_click Exit
window_wait_exit
check "Exit ends the program" 0 "$exit_status"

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
