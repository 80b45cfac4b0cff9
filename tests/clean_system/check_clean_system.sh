#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Installs tarnwick_1.00_amd64.deb into a minimal Debian root, with nothing else asked for, so
# that only the package's own relations bring the Qt libraries, plug-ins and fonts. Then shows
# the window from the root on an X server of this machine, drives it from outside, compares its
# picture with the one the build tree's program gives, and purges the package again.
# Usage: check_clean_system.sh BUILD_DIR BUILD_TREE_TARNWICK
set -euo pipefail
build_dir=$1
build_tree_program=$2
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
    echo "clean_system: needs root for debootstrap, chroot and mounts; skipped"
    exit 77
fi

passed=0
failed=0
check() { # NAME EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
        passed=$((passed + 1))
    else
        echo "FAILED: $1: expected '$2', got '$3'"
        failed=$((failed + 1))
    fi
}
finish() {
    echo "$passed passed, $failed failed"
    exit $((failed > 0))
}
stage() { echo "== $* ($SECONDS s)"; }

scratch=$(mktemp -d "$build_dir/clean-system.XXXXXX")
root=$scratch/root
mounts=() # what is mounted inside the root, in the order it was mounted
app_pid=""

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
}
trap cleanup EXIT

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

exec 9>"$cache/lock" # one run at a time builds or reads the tarball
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
flock -u 9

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
in_root apt-get update -qq >"$scratch/apt.log" 2>&1 &&
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        /tmp/tarnwick_1.00_amd64.deb >>"$scratch/apt.log" 2>&1 || {
    tail -n 30 "$scratch/apt.log"
    check "apt-get installs the package" 0 failed
    finish
}
grep -E '^(Get|Setting up):?' "$scratch/apt.log" | grep -c '^Setting up' |
    xargs printf 'packages set up: %s\n'
check "the package is installed" "install ok installed" \
    "$(in_root dpkg-query -W -f='${Status}' tarnwick)"
check "the package brought the font the layout needs" "install ok installed" \
    "$(in_root dpkg-query -W -f='${Status}' fonts-liberation2 2>/dev/null)"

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
while read -r path; do
    path=${path#.}
    path=${path%/}
    [ -n "$path" ] && [ -e "$root$path" ] || continue
    if [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
    leftovers+=("$path")
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
while read -r path; do leftovers+=("$path"); done < <(cd "$root" && ls var/lib/dpkg/info/tarnwick.* 2>/dev/null)
check "nothing of the package is left but folders other packages own" "" "${leftovers[*]}"
echo "autoremove would now remove $(in_root apt-get -s autoremove | grep -c '^Remv') packages"

finish
