#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Start-up benchmark: how long tarnwick takes to map its window, and its peak memory, against
# a bare Qt window of the same size (the floor) and, when built, the same in FLTK.
# Usage: bench/startup.sh BUILD_DIR [RUNS]   (RUNS per program, default 30)
set -euo pipefail
source "$(dirname "$0")/../tests/harness/xvfb.sh"

build_dir=$(cd "$1" && pwd)
runs=${2:-30}
map_timer=$build_dir/bench/map_timer
programs=("$build_dir/window/tarnwick" "$build_dir/bench/floor_window")
[ -x "$build_dir/bench/fltk_window" ] && programs+=("$build_dir/bench/fltk_window")

results=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$results"' EXIT
xvfb_start

# Every program runs in exactly this environment. No session bus: no accessibility or portal
# traffic, and no attempt to start a bus, gets into the figures.
run_env=(env -i PATH=/usr/bin:/bin HOME="${HOME:-$results}" LANG=C.UTF-8 DISPLAY="$DISPLAY"
         XAUTHORITY="$XAUTHORITY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" QT_QPA_PLATFORM=xcb
         DBUS_SESSION_BUS_ADDRESS=disabled:)

# One untimed run each to fill the page cache, then the programs in turn.
for program in "${programs[@]}"; do
    "${run_env[@]}" "$map_timer" "$program" >/dev/null
done
for _ in $(seq "$runs"); do
    for program in "${programs[@]}"; do
        "${run_env[@]}" "$map_timer" "$program" >>"$results/$(basename "$program")"
    done
done

# stats NAME KEY: the minimum and the median of KEY=value over NAME's runs.
stats() {
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$results/$1" | sort -g | awk '{ v[NR] = $1 } END {
        print v[1], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

read -r floor_ms _ < <(stats floor_window map_ms)
read -r floor_kb _ < <(stats floor_window vmhwm_kb)
echo "Start-up to the first map of the window: $runs runs each, alternating, Xvfb $DISPLAY"
echo "(no session bus for any program: accessibility and portals stay off, as on a bare X server)"
printf '%-13s %8s %10s %13s %16s %9s %12s\n' program "min ms" "median ms" "min VmHWM" \
    "median VmHWM" "ms/floor" "VmHWM/floor"
for program in "${programs[@]}"; do
    name=$(basename "$program")
    read -r min_ms median_ms < <(stats "$name" map_ms)
    read -r min_kb median_kb < <(stats "$name" vmhwm_kb)
    awk -v n="$name" -v a="$min_ms" -v b="$median_ms" -v c="$min_kb" -v d="$median_kb" \
        -v fa="$floor_ms" -v fc="$floor_kb" 'BEGIN {
        printf "%-13s %8.1f %10.1f %10d kB %13d kB %8.3fx %11.3fx\n",
               n, a, b, c, d, a / fa, c / fc }'
done
read -r tarnwick_ms _ < <(stats tarnwick map_ms)
read -r tarnwick_kb _ < <(stats tarnwick vmhwm_kb)
awk -v ms="$tarnwick_ms" -v fms="$floor_ms" -v kb="$tarnwick_kb" -v fkb="$floor_kb" 'BEGIN {
    printf "tarnwick against the floor, ratio of minimums: map %.3fx, peak RSS %.3fx\n",
           ms / fms, kb / fkb }'
