#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Start-up benchmark: how long tarnwick takes to map its window, the processor time it used by
# then, and its peak memory, against a bare Qt window of the same size (the floor) and, when
# built, the same in FLTK.
# Usage: bench/startup.sh BUILD_DIR [ROUNDS]   (default 30)
set -euo pipefail
source "$(dirname "$0")/../tests/harness/xvfb.sh"
source "$(dirname "$0")/startup_rounds.sh"

build_dir=$(cd "$1" && pwd)
rounds=${2:-30}
map_timer=$build_dir/bench/map_timer
programs=("floor_window=$build_dir/bench/floor_window" "tarnwick=$build_dir/window/tarnwick")
[ -x "$build_dir/bench/fltk_window" ] && programs+=("fltk_window=$build_dir/bench/fltk_window")

results=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$results"' EXIT
xvfb_start

# Every program runs in exactly this environment. No session bus: no accessibility or portal
# traffic, and no attempt to start a bus, gets into the figures.
runner=(env -i PATH=/usr/bin:/bin HOME="${HOME:-$results}" LANG=C.UTF-8 DISPLAY="$DISPLAY"
        XAUTHORITY="$XAUTHORITY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" QT_QPA_PLATFORM=xcb
        DBUS_SESSION_BUS_ADDRESS=disabled:)
run_rounds "$rounds" "${programs[@]}"

echo "Start-up to the first map of the window: $rounds rounds, Xvfb $DISPLAY"
echo "(no session bus for any program: accessibility and portals stay off, as on a bare X server)"
report floor_window "${programs[@]%%=*}"
