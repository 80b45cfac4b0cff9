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
# object names and the buttons by their text, filled in below; replace the table for another
# window), or X,Y in pixels from the window's top-left corner. A name not in the table fails,
# naming it.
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
# window_set_clipboard TEXT          puts TEXT on the clipboard, and waits until the X server
#                                    gives it to whoever asks (10 s at most, else returns 1).
# window_paste CONTROL TEXT          clicks the field and replaces what it holds with TEXT, pasted;
#                                    waits until the program has taken the text
#                                    (paste_wait_seconds, 30 unless set, else returns 1).
# window_copy_focused [CONTROL]      prints the text of the focused field, copied through the
#                                    clipboard; prints the marker '<nothing copied>' if no copy
#                                    came within copy_wait_seconds (5 unless set), after
#                                    copy_attempts presses of the keys (1 unless set), each
#                                    under a new marker, and after the first with the keyboard
#                                    given to the window again and a click on CONTROL when
#                                    given. A missed copy is reported on stderr.
# window_read_field CONTROL          clicks the field and prints its text, as window_copy_focused.
# window_picture FILE [BEFORE]       writes a picture of the window to FILE once it has stopped
#                                    changing (two pictures in a row the same) and, with BEFORE,
#                                    differs from that picture; returns 1 after 30 s.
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

# tarnwick's window: its title, and the centres of its controls, taken from the window's
# description (window/converter_window.ui), each by its object name and a button also by its
# text, so that a control renamed there is a control the tests no longer find.
# shellcheck disable=SC2034 # for the scripts that source this file
tarnwick_title='^Decimal Degrees = Degrees'
declare -gA window_controls=()
window_controls_of_ui() { # UI_FILE: prints NAME X,Y lines
    python3 - "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ElementTree

form = ElementTree.parse(sys.argv[1]).getroot().find("widget")
for widget in form.findall("widget"):
    rect = widget.find("property[@name='geometry']/rect")
    x, y, width, height = (int(rect.find(key).text) for key in ("x", "y", "width", "height"))
    centre = f"{x + width // 2},{y + height // 2}"
    print(widget.get("name"), centre)
    text = widget.find("property[@name='text']/string")
    if widget.get("class") == "QPushButton" and text is not None:
        print(text.text, centre)
EOF
}
while read -r name point; do
    window_controls[$name]=$point
done < <(window_controls_of_ui "$(dirname "${BASH_SOURCE[0]}")/../../window/converter_window.ui")
if [ ${#window_controls[@]} -eq 0 ]; then
    echo "window_driver.sh: no controls read from window/converter_window.ui" >&2
    return 1
fi

# One look for a visible window whose title matches, its id in window_id. xdotool stops at the X
# error of a window that went away while it looked at it, as wine's windows do while it starts
# a program: that look finds nothing, and the next is made.
window_found() { # TITLE_REGEX
    window_id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$window_id" ]
}

window_find() {
    window_wait_for "${2:-15}" "a window titled '$1'" window_found "$1" || return 1
    window_focus
}

window_focus() {
    xdotool windowfocus --sync "$window_id" # there may be no window manager to give it
}

# Sets x and y to the CONTROL's point in window coordinates.
window_control_point() {
    local point=${window_controls[$1]:-$1}
    if ! [[ $point =~ ^([0-9]+),([0-9]+)$ ]]; then
        echo "window_driver.sh: no control '$1'; the window's are:" \
            "$(printf '%s\n' "${!window_controls[@]}" | sort | tr '\n' ' ')" >&2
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

# The clipboard's text is held by an xclip of our own, in the background until another program
# takes the clipboard (its output is not the caller's, or a $(...) around this would wait for it).
# It runs with -verbose, which logs each text it hands out: that tells a paste that reached the
# program from one that did not, and that the text xclip -o reads came from it, the owner set.
window_clipboard_pid=""
window_clipboard_log=""

# How many times the xclip holding the clipboard has handed its text out.
window_clipboard_served() {
    local lines
    lines=$(grep -c 'Waiting for selection request number' "$window_clipboard_log" 2>/dev/null) ||
        lines=1
    echo $((lines - 1))
}

# Fails, naming what it waited for, when the test COMMAND... does not pass within SECONDS.
window_wait_for() { # SECONDS WHAT COMMAND...
    local seconds=$1 what=$2 deadline=$((SECONDS + $1))
    shift 2
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "window_driver.sh: waited $seconds s for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

window_clipboard_holds() { # TEXT
    timeout 5 xclip -o -selection clipboard 2>/dev/null | cmp -s - <(printf '%s' "$1") &&
        [ "$(window_clipboard_served)" -gt 0 ] # and it was ours that gave it
}

window_set_clipboard() {
    window_clipboard_forget
    window_clipboard_log=$(mktemp "${TMPDIR:-/tmp}/tarnwick-clipboard.XXXXXX")
    xclip -selection clipboard -i -verbose < <(printf '%s' "$1") >/dev/null \
        2>"$window_clipboard_log" &
    window_clipboard_pid=$!
    # Until the X server has made it the owner, a paste would take the text before.
    window_wait_for 10 "the clipboard to hold '$1'" window_clipboard_holds "$1"
}

# Lets the last xclip go when it still holds the clipboard, and removes its log.
window_clipboard_forget() {
    if [ -n "$window_clipboard_pid" ] &&
        [ "$(cat "/proc/$window_clipboard_pid/comm" 2>/dev/null)" = xclip ]; then
        kill "$window_clipboard_pid"
    fi
    if [ -n "$window_clipboard_log" ]; then rm -f "$window_clipboard_log"; fi
    window_clipboard_pid="" window_clipboard_log=""
}

window_clipboard_served_more_than() { [ "$(window_clipboard_served)" -gt "$1" ]; }

# Returns once the program has taken the text from the clipboard, so that no later clipboard
# can reach it instead (a program under wine reads it well after the keys were sent).
window_paste() {
    window_set_clipboard "$2" || return 1
    local served
    served=$(window_clipboard_served)
    window_click "$1" || return 1
    xdotool key ctrl+a ctrl+v
    window_wait_for "${paste_wait_seconds:-30}" "the program to paste '$2'" \
        window_clipboard_served_more_than "$served"
}

window_clipboard_taken() { ! kill -0 "$window_clipboard_pid" 2>/dev/null; }

# A marker goes on the clipboard first, so a copy that did not happen cannot pass for the text
# of an earlier one; the copy has happened when the marker's xclip has lost the clipboard.
# Under wine a copy now and then never reaches the X clipboard (wine's own clipboard sync), so
# copy_attempts (1 unless set) presses the keys again; the text must still come from a copy.
# Each new attempt puts a new marker up first: CI saw wine miss every copy made while one marker
# held the clipboard, for a minute, and take the next copy, made under a new marker.
# Each new attempt also gives the window the keyboard again, as a window manager would on a
# click (the test's X server has none, and a window of wine's that took the keyboard would keep
# it), and given the field clicks it: on a loaded machine wine can lose a click, and the keys
# then go to the control that kept the focus.
window_copy_focused() { # [CONTROL]
    local control=${1:-} marker='<nothing copied>' attempt
    for ((attempt = 1; attempt <= ${copy_attempts:-1}; attempt++)); do
        window_set_clipboard "$marker" || { window_clipboard_forget; return 1; }
        if [ "$attempt" -gt 1 ]; then
            window_focus || break
            if [ -n "$control" ]; then window_click "$control" || break; fi
        fi
        xdotool key ctrl+a ctrl+c
        if window_wait_for "${copy_wait_seconds:-5}" "a copy" window_clipboard_taken 2>/dev/null
        then
            timeout "${copy_wait_seconds:-5}" xclip -o -selection clipboard 2>/dev/null || true
            window_clipboard_forget
            return 0
        fi
        window_copy_missed "$attempt"
    done
    printf '%s' "$marker"
    window_clipboard_forget
}

# What a missed copy leaves, on stderr: which window has the keyboard, and what the clipboard
# holds, for the log of a run that failed.
window_copy_missed() { # ATTEMPT
    local focus name
    focus=$(xdotool getwindowfocus 2>/dev/null) || focus="none known"
    name=$(xdotool getwindowname "$focus" 2>/dev/null) || true
    echo "window_driver.sh: copy $1 of ${copy_attempts:-1} not seen in ${copy_wait_seconds:-5} s;" \
        "the keyboard's window: $focus '$name' (the program's: $window_id);" \
        "the clipboard is still the marker's (requests it has answered:" \
        "$(window_clipboard_served))" >&2
}

window_read_field() {
    window_click "$1" || return 1
    window_copy_focused "$1"
}

# Pixels, not bytes: a PNG file carries the time it was written.
window_same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

window_picture() { # FILE [BEFORE]
    local file=$1 before=${2:-} last deadline=$((SECONDS + 30))
    last=$(mktemp --suffix=.png)
    /usr/bin/import -window "$window_id" "$last" || return 1
    while :; do
        /usr/bin/import -window "$window_id" "$file" || return 1
        if window_same_picture "$file" "$last" &&
            ! { [ -n "$before" ] && window_same_picture "$file" "$before"; }; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "window_driver.sh: the window did not settle into a new picture in 30 s" >&2
            rm -f "$last"
            return 1
        fi
        cp "$file" "$last"
    done
    rm -f "$last"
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
    window_clipboard_forget
    if declare -F xvfb_stop >/dev/null; then xvfb_stop; fi
}
