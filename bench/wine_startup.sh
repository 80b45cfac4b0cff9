#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The start-up benchmark under wine: Windows programs, each started through scripts/wine-run
# in the wine prefix given, against the first of them (the floor), on the X server on DISPLAY.
# Usage: bench/wine_startup.sh MAP_TIMER WINEPREFIX ROUNDS LABEL=PROGRAM.exe...
#   e.g. ... floor_window=floor_window.exe win32_window=win32_window.exe tarnwick=tarnwick.exe
set -euo pipefail
source "$(dirname "$0")/startup_rounds.sh"
map_timer=$1 wine_prefix=$2 rounds=$3
shift 3
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
runner=("$(dirname "$0")/../scripts/wine-run" "$wine_prefix")
run_rounds "$rounds" "$@"
echo "Start-up under wine to the first map of the window: $rounds rounds, DISPLAY $DISPLAY"
report "${1%%=*}" "${@%%=*}"
echo "The same against the second program:"
report "${2%%=*}" "${@%%=*}"
echo "Each run (round, label):"
grep -H . "$results"/* | sed "s|^$results/||"
