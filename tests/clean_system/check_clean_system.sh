#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# That the installed window on Debian 12 and on 13 looks exactly like the build tree's, pixel for
# pixel: no standard tool compares a program's window across distributions (autopkgtest runs
# the window's test in one system; piuparts, in tests/piuparts, installs, upgrades and purges
# the package but runs nothing). The .deb goes into a minimal Debian 12 root and a minimal
# Debian 13 root, with nothing else asked for, so that only the package's own relations bring
# the Qt libraries, plug-ins and fonts; in each the window is shown on an X server of this
# machine, driven from outside and its picture compared with the build tree's program's; and
# each suite's lintian checks the same file, in a root of its own.
# Usage: check_clean_system.sh DEB BUILD_TREE_TARNWICK WORK_DIR [SUITE...]
#   DEB        the package under test (scripts/deb makes it)
#   WORK_DIR   where the roots are unpacked (one run at a time per folder)
#   SUITE...   bookworm trixie unless given
# shellcheck disable=SC2016 # the ${...} in quotes are dpkg-query's formats
set -euo pipefail
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

source "$project_root/tests/clean_system/availability.sh"
if clean_system_unavailable; then
    echo "skipped"
    exit 77
fi

source "$project_root/scripts/lib/debian_roots.sh"
# Every mount below goes away with the last process in the namespace, however the check ends.
debian_root_private_mounts "$0" "$@"
source "$project_root/tests/harness/xvfb.sh"
source "$project_root/tests/harness/window_driver.sh"
source "$project_root/tests/harness/window_checks.sh"
stage() { echo "== $* ($SECONDS s)"; }

deb=$(realpath "$1")
deb_name=$(basename "$deb")
build_tree_program=$2
work_dir=$3
shift 3
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
[ -f "$deb" ] || { check "the package under test exists" "$1" "no such file"; finish; }

# One run per work folder. A run that was killed leaves its roots behind, but no mounts (they
# were in its own namespace): remove them.
mkdir -p "$work_dir"
exec 8>"$work_dir/clean-system.lock"
flock -n 8 || { echo "clean_system: another run is using $work_dir" >&2; exit 1; }
rm -rf "$work_dir"/clean-system.*/
scratch=$(mktemp -d "$work_dir/clean-system.XXXXXX")
roots=() # every root made, for the clean-up

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    window_cleanup 2>/dev/null || true
    local root pids=() pid kept=true
    for root in "${roots[@]}"; do
        debian_root_remove "$root" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || kept=false; done
    if $kept; then rm -rf "$scratch"; fi
    echo "== cleaned up ($SECONDS s)"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- The roots: a clean one of each suite for the package, one more with lintian --------------
stage "unpacking a clean root of each of ${suites[*]}, and one each for lintian"
pids=()
for suite in "${suites[@]}"; do
    for root in "$scratch/$suite" "$scratch/lintian-$suite"; do
        roots+=("$root")
        debian_root_make "$suite" "$root" >"$root.log" 2>&1 &
        pids+=($!)
    done
done
for i in "${!pids[@]}"; do
    wait "${pids[i]}" || { cat "${roots[i]}.log"; check "a root is made: ${roots[i]}" 0 failed; finish; }
done
for root in "${roots[@]}"; do
    debian_root_mount "$root"
    cp "$deb" "$root/tmp/"
done
for suite in "${suites[@]}"; do
    cp "$project_root/tests/install/lintian.sh" "$scratch/lintian-$suite/tmp/"
done

# Side by side: the package into each clean root, lintian into the others and run there.
stage "installing the package, and only the package; and lintian"
in_root() { debian_root_run "$@"; }
apt_install() { # ROOT PACKAGE...
    in_root "$1" apt-get update -qq &&
        in_root "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${@:2}"
}
pids=()
for suite in "${suites[@]}"; do
    apt_install "$scratch/$suite" "/tmp/$deb_name" >"$scratch/$suite-apt.log" 2>&1 &
    pids+=($!)
    { apt_install "$scratch/lintian-$suite" --no-install-recommends lintian &&
        in_root "$scratch/lintian-$suite" sh /tmp/lintian.sh "/tmp/$deb_name"; } \
        >"$scratch/$suite-lintian.log" 2>&1 &
    pids+=($!)
done
for i in "${!suites[@]}"; do
    suite=${suites[i]}
    root=$scratch/$suite
    if wait "${pids[2 * i]}"; then
        echo "$suite: apt set up $(grep -c '^Setting up' "$scratch/$suite-apt.log") packages"
        check "$suite: the package is installed" "install ok installed" \
            "$(in_root "$root" dpkg-query -W -f='${Status}' tarnwick)"
        # The face the layout was drawn with, and the plug-in for Wayland sessions without
        # XWayland.
        for relation in fonts-liberation2 qt6-wayland; do
            check "$suite: the package brought $relation" "install ok installed" \
                "$(in_root "$root" dpkg-query -W -f='${Status}' "$relation" 2>/dev/null)"
        done
    else
        tail -n 30 "$scratch/$suite-apt.log"
        check "$suite: apt-get installs the package" 0 failed
    fi
    lintian_status=0
    wait "${pids[2 * i + 1]}" || lintian_status=$?
    [ "$lintian_status" = 0 ] || grep -v '^\(Get\|Selecting\|Preparing\|Unpacking\|Setting\|Processing\)' \
        "$scratch/$suite-lintian.log" | tail -n 30
    check "$suite: lintian accepts the package" 0 "$lintian_status"
done
stage "installed"

# --- Using it, from outside, on an X server of this machine ----------------------------------
xvfb_start
export DBUS_SESSION_BUS_ADDRESS=disabled: # no session bus, and no dbus-launch to look for one

# Convert with the sample position, take a picture with the pointer off the buttons, read both
# results back and press Exit. Sets latitude, longitude, exit_status; the picture goes to $1.
use_window() { # SCREENSHOT
    latitude="" longitude="" exit_status="no window"
    if ! window_find "$tarnwick_title"; then
        kill "$app_pid" 2>/dev/null || true
        app_pid=""
        return
    fi
    window_picture "$1.before.png"
    window_click Convert
    window_point_at 300,205
    window_picture "$1" "$1.before.png"
    latitude=$(window_read_field Text7)
    longitude=$(window_read_field Text8)
    window_click Exit
    window_wait_exit
}

stage "using the build tree's program"
"$build_tree_program" 2>"$scratch/build-tree.log" &
app_pid=$!
use_window "$scratch/build-tree.png"
check "the build tree's program ends on Exit" 0 "$exit_status"

for suite in "${suites[@]}"; do
    root=$scratch/$suite
    [ -x "$root/usr/bin/tarnwick" ] || continue
    stage "$suite: using the installed program"
    debian_root_share_x "$root"
    mkdir -p "$root/run/tarnwick"
    chmod 700 "$root/run/tarnwick"
    debian_root_start "$root" DISPLAY="$DISPLAY" XAUTHORITY=/tmp/tarnwick.Xauthority \
        XDG_RUNTIME_DIR=/run/tarnwick QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: \
        /usr/bin/tarnwick 2>"$scratch/$suite-installed.log"
    app_pid=$debian_root_pid
    use_window "$scratch/$suite-installed.png"
    check "$suite: the installed program's latitude" 61.47542676666667 "$latitude"
    check "$suite: the installed program's longitude" 23.87242278888889 "$longitude"
    check "$suite: the installed program ends on Exit" 0 "$exit_status"
    # The same pixels: the package brought the same face, and the window draws nothing else.
    difference=$(/usr/bin/compare -metric AE "$scratch/$suite-installed.png" \
        "$scratch/build-tree.png" null: 2>&1) || true
    check "$suite: the installed window looks exactly like the build tree's (pixels that differ)" \
        0 "$difference"
    if [ "$difference" != 0 ]; then
        cp "$scratch/$suite-installed.png" "$work_dir/clean-system-$suite-installed.png"
        cp "$scratch/build-tree.png" "$work_dir/clean-system-build-tree.png"
        echo "the two pictures: $work_dir/clean-system-{$suite-installed,build-tree}.png"
        cat "$scratch/$suite-installed.log"
    fi
done
xvfb_stop

finish
