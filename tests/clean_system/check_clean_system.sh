#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Installs tarnwick_1.00_amd64.deb into a minimal Debian root, with nothing else asked for, so
# that only the package's own relations bring the Qt libraries, plug-ins and fonts. Then shows
# the window from the root on an X server of this machine, drives it from outside, compares its
# picture with the one the build tree's program gives, and purges the package again.
# Usage: check_clean_system.sh BUILD_DIR BUILD_TREE_TARNWICK
# shellcheck disable=SC2016 # the $(...) and ${...} in quotes are apt's and dpkg-query's formats
set -euo pipefail
build_dir=$(cd "$1" && pwd)
build_tree_program=$2
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "clean_system: needs root for debootstrap, chroot and mounts; skipped"
    exit 77
fi
# In a mount namespace of its own, every mount below goes away with the last process in it,
# however the check ends (even when killed on a time-out).
if [ -z "${TARNWICK_OWN_MOUNTS:-}" ]; then
    TARNWICK_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

source "$project_root/scripts/xvfb.sh"
source "$project_root/scripts/window_driver.sh"
source "$project_root/tests/window_checks.sh"
stage() { echo "== $* ($SECONDS s)"; }

# One run per build folder. A run that was killed leaves its root behind, but no mounts (they
# were in its own namespace): remove it.
exec 8>"$build_dir/clean-system.lock"
flock -n 8 || { echo "clean_system: another run is using $build_dir" >&2; exit 1; }
rm -rf "$build_dir"/clean-system.*/
scratch=$(mktemp -d "$build_dir/clean-system.XXXXXX")
root=$scratch/root
mounts=() # what is mounted inside the root, in the order it was mounted

# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    xvfb_stop 2>/dev/null || true
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}" || true
    done
    # Never delete through a mount that is still there: it would reach the machine's own files.
    if grep -qF " $scratch/" /proc/self/mountinfo; then
        echo "clean_system: mounts are left under $scratch; not removing it" >&2
    else
        rm -rf "$scratch"
    fi
    echo "== cleaned up ($SECONDS s)"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_in_root() { # [MOUNT OPTIONS...] SOURCE TARGET_IN_ROOT
    local target=$root${*: -1}
    mount "${@:1:$#-1}" "$target"
    mounts+=("$target")
}

# --- The package -----------------------------------------------------------------------------
stage "packing the .deb"
(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$scratch/deb/tarnwick_1.00_amd64.deb
[ -f "$deb" ] || { check "cpack makes tarnwick_1.00_amd64.deb" yes no; finish; }

# --- The minimal root, from the archive this machine's apt uses --------------------------------
# apt itself reads the sources (one-line and deb822 files alike): "URI SUITE COMPONENT" each.
mapfile -t targets < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' | sort -u)
# shellcheck disable=SC1091 # the machine's own
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=""
for target in "${targets[@]}"; do
    read -r uri suite _ <<<"$target"
    if [ "$suite" = "$codename" ]; then mirror=$uri; fi
done
if [ -z "$mirror" ]; then
    check "the apt sources name the archive of '$codename'" yes no
    finish
fi
# The root gets the same sources (the release, its updates and security), as one-line entries.
root_sources=$(printf '%s\n' "${targets[@]}" | awk -v codename="$codename" '
    $2 == codename || index($2, codename "-") == 1 { components[$1 " " $2] = components[$1 " " $2] " " $3 }
    END { for (source in components) print "deb " source components[source] }' | sort)

arch=$(dpkg --print-architecture)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/debian-root
source_key=$(printf '%s\n' "$mirror" "$root_sources" | sha256sum | cut -c1-12)
tarball=$cache/$codename-$arch-minbase-$source_key.tar.gz
mkdir -p "$cache/archives"

# One run at a time builds the tarball and uses the shared package cache (apt locks it).
exec 9>"$cache/lock"
flock 9
if [ ! -f "$tarball" ]; then
    stage "building a minimal $codename root from $mirror (kept in $tarball)"
    debootstrap --variant=minbase --arch="$arch" "$codename" "$scratch/new-root" "$mirror" \
        >"$scratch/debootstrap.log" 2>&1 || {
        tail -n 30 "$scratch/debootstrap.log"
        check "debootstrap makes the root" 0 failed
        finish
    }
    printf '%s\n' "$root_sources" >"$scratch/new-root/etc/apt/sources.list"
    rm -rf "$scratch/new-root/var/cache/apt/archives/"*.deb
    tar -C "$scratch/new-root" --numeric-owner -czf "$tarball.partial" .
    mv "$tarball.partial" "$tarball"
    rm -rf "$scratch/new-root"
fi
stage "unpacking the root"
mkdir "$root"
tar -C "$root" --numeric-owner -xzf "$tarball"

mount_in_root -t proc proc /proc
mount_in_root --bind /dev /dev
# Downloaded packages stay in the cache for the next run; the root is unpacked afresh each time.
mount_in_root --bind "$cache/archives" /var/cache/apt/archives
# Nothing the package pulls in may start a service in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

stage "installing the package, and only the package"
cp "$deb" "$root/tmp/"
if ! { in_root apt-get update -qq && in_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q /tmp/tarnwick_1.00_amd64.deb; } >"$scratch/apt.log" 2>&1; then
    tail -n 30 "$scratch/apt.log"
    check "apt-get installs the package" 0 failed
    finish
fi
echo "apt set up $(grep -c '^Setting up' "$scratch/apt.log") packages"
flock -u 9
check "the package is installed" "install ok installed" \
    "$(in_root dpkg-query -W -f='${Status}' tarnwick)"
# The face the layout was drawn with, and the plug-in for Wayland sessions without XWayland.
for relation in fonts-liberation2 qt6-wayland; do
    check "the package brought $relation" "install ok installed" \
        "$(in_root dpkg-query -W -f='${Status}' "$relation" 2>/dev/null)"
done

# --- Using it, from outside, on an X server of this machine ----------------------------------
xvfb_start
export DBUS_SESSION_BUS_ADDRESS=disabled: # no session bus, and no dbus-launch to look for one
mkdir -p "$root/tmp/.X11-unix" "$root/run/tarnwick"
chmod 700 "$root/run/tarnwick"
touch "$root/tmp/tarnwick.Xauthority"
mount_in_root --bind /tmp/.X11-unix /tmp/.X11-unix
mount_in_root --bind "$XAUTHORITY" /tmp/tarnwick.Xauthority

# Convert with the sample position, take a picture with the pointer off the buttons, read both
# results back and press Exit. Sets latitude, longitude, exit_status; the picture goes to $1.
use_window() { # SCREENSHOT
    latitude="" longitude="" exit_status="no window"
    if ! window_find "$tarnwick_title"; then
        kill "$app_pid" 2>/dev/null || true
        app_pid=""
        return
    fi
    window_click Convert
    window_point_at 300,205
    sleep 0.5 # let it finish painting
    /usr/bin/import -window "$window_id" "$1"
    latitude=$(window_read_field Text7)
    longitude=$(window_read_field Text8)
    window_click Exit
    window_wait_exit
}

stage "using the installed program"
# chroot and env exec the program, so $! is the program itself.
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XAUTHORITY=/tmp/tarnwick.Xauthority XDG_RUNTIME_DIR=/run/tarnwick QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS=disabled: /usr/bin/tarnwick 2>"$scratch/installed.log" &
app_pid=$!
use_window "$scratch/installed.png"
check "the installed program's latitude" 61.47542676666667 "$latitude"
check "the installed program's longitude" 23.87242278888889 "$longitude"
check "the installed program ends on Exit" 0 "$exit_status"

stage "using the build tree's program"
"$build_tree_program" 2>"$scratch/build-tree.log" &
app_pid=$!
use_window "$scratch/build-tree.png"
check "the build tree's program ends on Exit" 0 "$exit_status"
# The same pixels: the package brought the same face, and the window draws nothing else.
difference=$(/usr/bin/compare -metric AE "$scratch/installed.png" "$scratch/build-tree.png" \
    null: 2>&1) || true
check "the installed window looks exactly like the build tree's (pixels that differ)" 0 \
    "$difference"
if [ "$difference" != 0 ]; then
        cp "$scratch/build-tree.png" "$build_dir/clean-system-build-tree.png"
    echo "the two pictures: $build_dir/clean-system-{installed,build-tree}.png"
    cat "$scratch/installed.log"
fi
xvfb_stop

# --- Removing it -------------------------------------------------------------------------------
stage "purging the package"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tarnwick >"$scratch/purge.log" 2>&1 || {
    tail -n 30 "$scratch/purge.log"
    check "apt-get purges the package" 0 failed
    finish
}
check "dpkg no longer knows the package" "" \
    "$(in_root dpkg-query -W -f='${Status}' tarnwick 2>/dev/null || true)"
# What dpkg keeps by design: folders that other packages also own. (The libraries and fonts
# that came with the package stay too, marked as automatically installed, until autoremove.)
leftovers=()
kept=()
while read -r path; do
    path=${path#.}
    path=${path%/}
    if [ -z "$path" ] || [ ! -e "$root$path" ]; then continue; fi
    if [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
        kept+=("$path")
        continue
    fi
    leftovers+=("$path")
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
while read -r path; do leftovers+=("$path"); done < <(cd "$root" && ls var/lib/dpkg/info/tarnwick.* 2>/dev/null)
check "nothing of the package is left but folders other packages own" "" "${leftovers[*]}"
echo "folders kept for other packages: ${kept[*]}"
echo "autoremove would now remove $(in_root apt-get -s autoremove | grep -c '^Remv') packages ($SECONDS s)"

finish
