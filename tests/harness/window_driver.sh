# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Drives a window from outside the program, as a person would: the mouse, the keyboard and the
# clipboard, through xdotool and xclip. Works for any X client on $DISPLAY (a native build, one
# under wine, one in a chroot) because it only needs the window's title; it sets no QT_* variable.
# Usually the display is the private one from tests/harness/xvfb.sh, which has no window manager.
#
# Usage:  source tests/harness/xvfb.sh; source tests/harness/window_driver.sh
#         xvfb_start; start the program
#         window_find "$tarnwick_title" || exit 1
#         window_type Text1 "61 S"; window_click Convert; latitude=$(window_read_field Text7)
#
# A CONTROL is one word: a name in the window_controls table (tarnwick's controls by their .ui
# object names, filled in below; replace the table for another window), or X,Y in pixels from
# the window's top-left corner.
#
# window_find TITLE_REGEX [SECONDS]  waits (15 s unless told) for a visible window whose title
#                                    matches, gives it the focus and sets window_id to it.
#                                    Returns 1 if none appeared. To drive a window whose id is
#                                    known, set window_id and call window_focus.
# window_focus                       gives window_id the keyboard focus.
# window_point_at CONTROL            moves the pointer there.
# window_click CONTROL               clicks it with the left button.
# window_keys KEY...                 presses keys, xdotool's names (Tab, ctrl+a, KP_Enter).
# window_type CONTROL TEXT           clicks the field and replaces what it holds with TEXT, typed.
# window_set_clipboard TEXT          puts TEXT on the clipboard.
# window_paste CONTROL TEXT          clicks the field and replaces what it holds with TEXT, pasted.
# window_copy_focused                prints the text of the focused field, copied through the
#                                    clipboard; prints the marker '<nothing copied>' if no copy
#                                    came.
# window_read_field CONTROL          clicks the field and prints its text, as window_copy_focused.
# window_wait_exit                   waits exit_wait_seconds (5 unless set) for the program whose
#                                    pid the caller put in app_pid to end by itself, and sets
#                                    exit_status to its status, or to "still running" (then kills
#                                    it).
# window_cleanup                     for an EXIT trap: kills the program in app_pid if it still
#                                    runs, and stops tests/harness/xvfb.sh's server if one was started.
# All return 0 unless said otherwise; a failing xdotool makes them fail.
# shellcheck shell=bash

window_id=""
app_pid=""
exit_status=""

# tarnwick's window: its title, and the centres of its controls.
# shellcheck disable=SC2034 # for the scripts that source this file
tarnwick_title='^Decimal Degrees = Degrees'
declare -gA window_controls=(
    [Text1]="48,33" [Text2]="96,33" [Text3]="164,33"
    [Text4]="48,65" [Text5]="96,65" [Text6]="164,65"
    [Text7]="112,161" [Text8]="112,193"
    [Convert]="108,108" [Exit]="316,108")

window_find() {
    local title=$1 seconds=${2:-15}
    window_id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$title" |
        head -n 1) || true
    [ -n "$window_id" ] || return 1
    window_focus
}

window_focus() {
    xdotool windowfocus --sync "$window_id" # there may be no window manager to give it
}

# Sets x and y to the CONTROL's point in window coordinates.
window_control_point() {
    local point=${window_controls[$1]:-$1}
    if ! [[ $point =~ ^([0-9]+),([0-9]+)$ ]]; then
        echo "window_driver.sh: no control '$1'" >&2
        return 1
    fi
    x=${BASH_REMATCH[1]}
    y=${BASH_REMATCH[2]}
}

window_point_at() {
    local x y
    window_control_point "$1" || return 1
    # --sync waits for the pointer to leave where it was, so a move to where it already is
    # would wait about 15 s for nothing: leave --sync out then.
    local sync=(--sync) geometry pointer
    geometry=$(xdotool getwindowgeometry --shell "$window_id") || return 1
    pointer=$(xdotool getmouselocation --shell) || return 1
    local window_x window_y pointer_x pointer_y
    window_x=$(sed -n 's/^X=//p' <<<"$geometry")
    window_y=$(sed -n 's/^Y=//p' <<<"$geometry")
    pointer_x=$(sed -n 's/^X=//p' <<<"$pointer")
    pointer_y=$(sed -n 's/^Y=//p' <<<"$pointer")
    if [ "$((window_x + x))" = "$pointer_x" ] && [ "$((window_y + y))" = "$pointer_y" ]; then
        sync=()
    fi
    xdotool mousemove --window "$window_id" "${sync[@]}" "$x" "$y"
}

window_click() {
    window_point_at "$1" && xdotool click 1
}

window_keys() {
    xdotool key "$@"
}

window_type() {
    window_click "$1" || return 1
    xdotool key ctrl+a BackSpace
    xdotool type --delay 10 -- "$2"
}

# xclip stays in the background holding the text until another program takes the clipboard:
# its output must not be the caller's, or a $(...) around this would wait for it.
window_set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
}

window_paste() {
    window_set_clipboard "$2"
    window_click "$1" || return 1
    xdotool key ctrl+a ctrl+v
}

# A marker goes on the clipboard first, so a copy that did not happen cannot pass for the text
# of an earlier one.
window_copy_focused() {
    local marker='<nothing copied>' text tries=0
    window_set_clipboard "$marker"
    xdotool key ctrl+a ctrl+c
    while :; do
        text=$(timeout 2 xclip -o -selection clipboard 2>/dev/null) || text=""
        [ "$text" != "$marker" ] || [ $((tries += 1)) -gt 20 ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

window_read_field() {
    window_click "$1" || return 1
    window_copy_focused
}

window_wait_exit() {
    local tenths=$((${exit_wait_seconds:-5} * 10)) tries=0 status=0
    while kill -0 "$app_pid" 2>/dev/null && [ $((tries += 1)) -le "$tenths" ]; do sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid"
        exit_status="still running"
    else
        wait "$app_pid" || status=$?
        # shellcheck disable=SC2034 # for the scripts that source this file
        exit_status=$status
    fi
    app_pid=""
}

window_cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if declare -F xvfb_stop >/dev/null; then xvfb_stop; fi
}
