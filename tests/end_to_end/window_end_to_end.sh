#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Drives the real tarnwick window from outside, as a person would: mouse clicks, keys, and the
# clipboard to read what the fields show. Runs on a private X server of its own.
# Usage: window_end_to_end.sh PATH_TO_TARNWICK
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

passed=0
failed=0
app_pid=""
window=""

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    xvfb_stop
}
trap cleanup EXIT
xvfb_start

# Centres of the controls, in window coordinates.
declare -A centre=(
    [Text1]="48 33" [Text2]="96 33" [Text3]="164 33"
    [Text4]="48 65" [Text5]="96 65" [Text6]="164 65"
    [Text7]="112 161" [Text8]="112 193"
    [Convert]="108 108" [Exit]="316 108")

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
    # No window manager here: wait until the window is mapped, then give it the focus ourselves.
    window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Decimal Degrees = Degrees' |
        head -n 1) || true
    if [ -z "$window" ]; then
        check "the window appears" "a window" "none"
        finish
    fi
    xdotool windowfocus --sync "$window"
}

click() { # CONTROL
    # shellcheck disable=SC2086 # the centre is two words on purpose
    xdotool mousemove --window "$window" --sync ${centre[$1]} click 1
}

type_into() { # FIELD TEXT
    click "$1"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 10 -- "$2"
}

# Copies what the focused field holds and prints it. A marker goes into the clipboard first, so
# a copy that did not happen cannot pass for the text of an earlier one. (xclip stays in the
# background holding the marker: its output must not be ours, or $(...) would wait for it.)
copy_focused() {
    printf '<nothing copied>' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key ctrl+a ctrl+c
    local text tries=0
    while :; do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null) || text=""
        [ "$text" != '<nothing copied>' ] || [ $((tries += 1)) -gt 20 ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

read_field() { # FIELD
    click "$1"
    copy_focused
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
    "$(xdotool getwindowname "$window")"
click Convert
check "the sample latitude" 61.47542676666667 "$(read_field Text7)"
check "the sample longitude" 23.87242278888889 "$(read_field Text8)"
type_into Text1 "61 S"
type_into Text4 "-23"
click Convert
check "a southern latitude is negative" -61.47542676666667 "$(read_field Text7)"
check "a western longitude is negative" -23.87242278888889 "$(read_field Text8)"
type_into Text2 "x"
click Convert
check "bad minutes are reported" "invalid minutes" "$(read_field Text7)"
check "the other row still converts" -23.87242278888889 "$(read_field Text8)"
click Exit
wait_for_exit
check "Exit ends the program, with text that is no number in a field" 0 "$exit_status"

echo "# Keyboard only"
start_window
xdotool key Tab Tab Tab Tab Tab Tab space
xdotool key Tab
check "Space on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(copy_focused)"
xdotool key Tab
check "the next Tab reaches the longitude" 23.87242278888889 "$(copy_focused)"
xdotool key Tab space
wait_for_exit
check "the next Tab reaches Exit, and Space on it ends the program" 0 "$exit_status"

echo "# Enter in a field"
start_window
click Text1
xdotool key Return KP_Enter
click Text6
xdotool key Return KP_Enter
check "Enter does not convert the latitude" 0 "$(read_field Text7)"
check "Enter does not convert the longitude" 0 "$(read_field Text8)"
click Exit
wait_for_exit
check "Exit ends the program" 0 "$exit_status"

finish
