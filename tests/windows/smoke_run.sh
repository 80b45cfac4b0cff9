#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The zip's tarnwick.exe, unpacked into a scratch folder and run under wine, driven from outside
# as a person would: the sample conversion, a southern and western position, a bad field with
# the other row still converting, Tab into the latitude, and Exit ending it with status 0.
# Needs an X server on DISPLAY (tests/harness/xvfb.sh).
# Usage: smoke_run.sh ZIP WINEPREFIX [SCREENSHOT.png]
set -euo pipefail
zip=$1
wine_prefix=$2
screenshot=${3:-}
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/tests/harness/window_driver.sh"
source "$project_root/tests/harness/window_checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-smoke.XXXXXX")
trap 'window_cleanup; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/unpacked"
# The zip's one folder.
program_dir=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)

# wine takes a while to start a program, and longer to let one go. The first start in a prefix
# also has wine set up its desktop and load every font, which on a loaded machine can take
# minutes: it may take longer. The waits end as soon as the window is there, so a warm start
# is not slowed.
# A copy under wine reaches the X clipboard late on a loaded machine, and now and then not at
# all: each try is given 20 s, and three tries.
# shellcheck disable=SC2034 # read by tests/harness/window_checks.sh and window_driver.sh
window_wait_seconds=240 exit_wait_seconds=10 copy_wait_seconds=20 copy_attempts=3
start_tarnwick_exe() {
    start_window env -C "$program_dir" "$project_root/scripts/wine-run" "$wine_prefix" \
        tarnwick.exe
}

start_tarnwick_exe
# shellcheck disable=SC2034 # read by tests/harness/window_checks.sh
window_wait_seconds=60
if [ -n "$screenshot" ]; then
    window_picture "$work/before.png"
    window_click Convert
    window_picture "$screenshot" "$work/before.png"
fi
check_mouse_conversions
window_click Exit
window_wait_exit
check "Exit ends the program" 0 "$exit_status"

start_tarnwick_exe
window_keys Tab Tab Tab Tab Tab Tab space Tab
check "Space on Convert, and the Tab after it reaches the latitude" \
    61.47542676666667 "$(window_copy_focused)"
window_keys Tab Tab space
window_wait_exit
check "Tab twice more reaches Exit, and Space on it ends the program" 0 "$exit_status"

finish
