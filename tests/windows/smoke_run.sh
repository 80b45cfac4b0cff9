#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The zip's tarnwick.exe, unpacked into a scratch folder and run under wine, driven from outside
# as a person would: the sample conversion, a southern and western position, a bad field with
# the other row still converting, Tab into the latitude, and Exit ending it with status 0.
# Needs an X server on DISPLAY (scripts/xvfb.sh).
# Usage: smoke_run.sh ZIP WINEPREFIX [SCREENSHOT.png]
set -euo pipefail
zip=$1
wine_prefix=$2
screenshot=${3:-}
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/scripts/window_driver.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-smoke.XXXXXX")
app_pid=""
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
unzip -q "$zip" -d "$work/unpacked"

passed=0
failed=0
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
    echo "windows smoke run: $passed passed, $failed failed"
    exit $((failed > 0))
}

start_window() {
    (cd "$work/unpacked" && exec "$project_root/scripts/wine-run" "$wine_prefix" tarnwick.exe) &
    app_pid=$!
    if ! window_find "$tarnwick_title" 60; then
        check "the window appears" "a window" "none"
        finish
    fi
}

# Waits for the program to end by itself; sets exit_status to its status.
wait_for_exit() {
    local tries=0 status=0
    while kill -0 "$app_pid" 2>/dev/null && [ $((tries += 1)) -le 100 ]; do sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid"
        exit_status="still running"
    else
        wait "$app_pid" || status=$?
        exit_status=$status
    fi
    app_pid=""
}

start_window
window_click Convert
if [ -n "$screenshot" ]; then
    sleep 0.5 # let it repaint first
    import -window "$window_id" "$screenshot"
fi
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
window_click Exit
wait_for_exit
check "Exit ends the program" 0 "$exit_status"

start_window
window_keys Tab Tab Tab Tab Tab Tab space Tab
check "Space on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(window_copy_focused)"
window_keys Tab Tab space
wait_for_exit
check "Tab twice more reaches Exit, and Space on it ends the program" 0 "$exit_status"

finish
