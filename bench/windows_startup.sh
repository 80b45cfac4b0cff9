#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Start-up benchmark under wine: the zip's tarnwick.exe against two floors cross-built with the
# same static Qt and MinGW-w64 compiler, a bare Qt window (floor_window.cpp) and a raw Win32
# window (win32_window.c). For each, the time to the first map of its window, the processor
# time that its wine process had used by then and its peak memory, paired round by round as
# bench/startup.sh pairs them, once with wine's windows managed (Y, as a user's wine has them)
# and once not (N, as the widget tests run; its windows are then override-redirect).
# Run by hand; no test runs it. Builds the zip first (scripts/windows, without its tests).
#
# Usage: bench/windows_startup.sh [ROUNDS]   (default 20)
# Environment: TARNWICK_WINDOWS_CACHE as for scripts/windows, whose Qt it builds once or finds.
# As scripts/windows, it runs itself in a fresh Debian 13 root where the machine has another
# release (as root, or with sudo).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/common.sh"
source "$project_root/scripts/lib/windows_qt.sh"
source "$project_root/scripts/lib/windows_package.sh"
source "$project_root/scripts/lib/release_steps.sh"
source "$project_root/scripts/lib/debian_roots.sh"

rounds=${1:-20}
if [ "$(debian_root_suite_of_machine)" != "$windows_suite" ]; then
    mkdir -p "$windows_cache"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "== this machine is Debian $(debian_root_suite_of_machine); measuring in a $windows_suite root"
    exec "${sudo[@]}" "$project_root/scripts/debian-root" "$windows_suite" \
        --bind "$windows_cache:$windows_cache_in_root" -- bench/windows_startup.sh "$rounds"
fi

ensure_packages "${build_packages[@]}" "${windows_packages[@]}" xvfb xauth libx11-dev
build_dir=$project_root/build-windows
mkdir -p "$build_dir"
echo "== the zip, made by scripts/windows without its tests"
DEB_BUILD_OPTIONS=nocheck "$project_root/scripts/windows" >"$build_dir/startup-zip.log" 2>&1 ||
    { tail -n 40 "$build_dir/startup-zip.log" >&2; exit 1; }
set_release_names "$build_dir/cross"
zip=$project_root/dist/$windows_release_name.zip

echo "== the floors, built with the same Qt"
set_qt_source_version
lock_windows_cache
use_qt_source ""
ensure_windows_qt
bench_dir=$(preset_dir windows-bench)
(cd "$project_root" &&
    cmake --preset windows-bench -DTARNWICK_WINDOWS_ROOTS="$windows_qt_prefix") \
    >"$build_dir/startup-configure.log" 2>&1 ||
    { cat "$build_dir/startup-configure.log" >&2; exit 1; }
cmake --build "$bench_dir" --parallel --target floor_window win32_window
# The cache is not read from here on: let another run have it.
exec {windows_cache_lock}>&-

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-wine-startup.XXXXXX")
wine_prefix=$scratch/wineprefix
wine_log=$scratch/wine.log
source "$project_root/scripts/lib/windows_wine.sh"
source "$project_root/tests/harness/xvfb.sh"
source "$project_root/bench/startup_rounds.sh"
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() { stop_wine; xvfb_stop; rm -rf "$scratch"; }
trap cleanup EXIT

# Every program as the user gets it: the zip's exe as it is, the floors stripped as the zip's.
unzip -q "$zip" -d "$scratch/zip"
programs=(win32_window floor_window)
for program in "${programs[@]}"; do
    x86_64-w64-mingw32-strip -o "$scratch/$program.exe" "$bench_dir/$program.exe"
done
programs=("win32_window=$scratch/win32_window.exe" "floor_window=$scratch/floor_window.exe"
          "tarnwick=$(find "$scratch/zip" -name tarnwick.exe)")
map_timer=$scratch/map_timer
g++ -std=c++20 -O2 -o "$map_timer" "$project_root/bench/map_timer.cpp" -lX11

xvfb_start
export DBUS_SESSION_BUS_ADDRESS=disabled:
start_wine
# Every program starts in exactly this environment, with the one wine server already running:
# what is timed is the program's own start, not the server's.
runner=(env -i PATH=/usr/bin:/bin HOME="$HOME" LANG=C.UTF-8 DISPLAY="$DISPLAY"
        XAUTHORITY="$XAUTHORITY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
        DBUS_SESSION_BUS_ADDRESS=disabled: "$project_root/scripts/wine-run" "$wine_prefix")
echo "== $rounds rounds, Xvfb $DISPLAY, wine $(dpkg-query -W -f='${Version}' wine)," \
    "cores $(taskset -pc $$ | sed 's/.*: //') of $(nproc --all)"
echo "(cpu ms: the program's wine process, not the wine server that all of them share)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for managed in Y N; do
    wine_managed_windows "$managed"
    map_timer_options=()
    [ "$managed" = Y ] || map_timer_options=(--override-redirect)
    results=$scratch/managed-$managed
    mkdir -p "$results"
    run_rounds "$rounds" "${programs[@]}"
    echo
    echo "Managed=$managed: against the raw Win32 window"
    report win32_window "${programs[@]%%=*}"
    echo "Managed=$managed: against the bare Qt window"
    report floor_window tarnwick
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
done
