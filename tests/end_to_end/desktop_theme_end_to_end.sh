#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Drives the real tarnwick window from outside under a desktop's own Qt settings: the qt6ct
# platform theme with its defaults (no configuration file), which gives the application a larger
# DejaVu font and its own style once the window is up. The window keeps its size and its
# controls their places, converts, and a double-click takes a whole number. On a private X
# server of its own.
# Usage: desktop_theme_end_to_end.sh PATH_TO_TARNWICK
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools desktop_theme_end_to_end Xvfb xauth xdotool xclip qt6ct
source "$(dirname "${BASH_SOURCE[0]}")/../harness/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../harness/window_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../harness/window_checks.sh"

trap window_cleanup EXIT
xvfb_start
# shellcheck disable=SC2154 # xvfb_dir comes with tests/harness/xvfb.sh
export XDG_CONFIG_HOME=$xvfb_dir/no_configuration QT_QPA_PLATFORMTHEME=qt6ct

# Double-clicks at CONTROL and types TEXT over what the double-click selected.
double_click_and_type() {
    window_point_at "$1"
    xdotool click --repeat 2 --delay 80 1
    xdotool type -- "$2"
}

echo "# Under qt6ct's defaults"
start_window "$program"
check "the window keeps its size" "421x213" \
    "$(xdotool getwindowgeometry --shell "$window_id" | sed -n 's/^WIDTH=//p;s/^HEIGHT=//p' |
        paste -sd x)"
check_mouse_conversions

echo "# A double-click takes a whole number"
# Text8 holds -23.87242278888889: its middle is among the digits after the point, and its sign
# is the first character after the field's left edge, at x = 32.
double_click_and_type Text8 5
check "a double-click among a result's decimals selects the signed number" 5 \
    "$(window_read_field Text8)"
window_click Convert
double_click_and_type 37,193 6
check "a double-click on a result's sign selects the number" 6 "$(window_read_field Text8)"
double_click_and_type Text3 7 # the seconds 31.53636, centred: the point or a digit beside it
check "a double-click on the seconds selects them whole" 7 "$(window_read_field Text3)"
window_type Text6 "1e+05"
double_click_and_type Text6 9 # centred: the exponent's sign
check "a double-click on an exponent's sign selects the number" 9 "$(window_read_field Text6)"
window_click Exit
window_wait_exit
check "Exit ends the program" 0 "$exit_status"

finish
