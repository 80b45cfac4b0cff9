#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Started where there is no display, tarnwick says so in one line and exits with status 1; Qt's
# own choice of platform still starts it there.
# Usage: no_display.sh PATH_TO_TARNWICK
set -euo pipefail
program=$1
failures=0
without_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
                 DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR="$(mktemp -d)")

check() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

status=0
output=$("${without_display[@]}" "$program" 2>&1) || status=$?
check "the status without a display" 1 "$status"
check "what it says" \
    "tarnwick: tarnwick is a desktop program, and no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)" \
    "$output"

# Qt's offscreen platform needs no display: the program runs until it is ended. It is given
# three seconds; a program that fails to start ends before that.
for choice in "-platform offscreen" "--platform offscreen" "QT_QPA_PLATFORM=offscreen"; do
    status=0
    case $choice in
        -*) read -ra options <<<"$choice"
            timeout 3 "${without_display[@]}" "$program" "${options[@]}" >/dev/null 2>&1 ||
                status=$? ;;
        *) timeout 3 "${without_display[@]}" "$choice" "$program" >/dev/null 2>&1 || status=$? ;;
    esac
    check "with $choice it runs until ended (timeout's status 124)" 124 "$status"
done
[ "$failures" -eq 0 ]
