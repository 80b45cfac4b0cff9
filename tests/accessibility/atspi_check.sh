#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Reads the real tarnwick window through AT-SPI, as a screen reader does, on a private X server
# and a private session bus with accessibility turned on (as a desktop's switch turns it on).
# Usage: atspi_check.sh frame|announcement PATH_TO_TARNWICK   (atspi_check.py says what each checks)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
mode=$1
program=$2
name=window_accessibility_$mode
source "$here/../requirements.sh"
require_tools "$name" Xvfb xauth dbus-run-session dbus-send
# Debian's python3-pyatspi is for Debian's own Python, whatever else PATH finds first.
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "$name: skipped, python3-pyatspi is not installed"
    exit 77
fi
if [ "$mode" = announcement ]; then
    source "$here/availability.sh"
    if reason=$(announcement_unavailable); then
        echo "$reason: skipped"
        exit 77
    fi
fi
source "$here/../harness/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start

# The bus launcher starts on the first call to org.a11y.Bus; the program asks it at its start
# whether accessibility is on.
# shellcheck disable=SC2016 # expanded by the inner shell
dbus-run-session -- bash -c '
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
    exec "$0" "$@"' "$python" "$here/atspi_check.py" "$mode" "$program"
