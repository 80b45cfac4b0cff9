#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A root made where its folder and the package cache are on different filesystems, as with a
# tmpfs /tmp or a separate /home, where no hard link can join them: scripts/debian-root with
# TMPDIR on a tmpfs of its own. The cache's packages must reach the root whole, what the root
# downloads must come back to the cache, and nothing of the root may be left.
# Usage: across_filesystems.sh WORK_DIR   (on a disk, not a tmpfs; emptied first)
set -euo pipefail
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/tests/debian_root/availability.sh"
if reason=$(debian_roots_unavailable); then
    echo "debian_root_across_filesystems: skipped, $reason"
    exit 77
fi
source "$project_root/scripts/lib/debian_roots.sh"
# The tmpfs goes away with the last process in the namespace, however the test ends.
debian_root_private_mounts "$0" "$@"
source "$project_root/tests/harness/window_checks.sh" # check, finish

work=$1
suite=$(debian_root_suite_of_machine)
rm -rf "$work"
mkdir -p "$work/tmpfs" "$work/packages"
# A cache of its own, lent the machine's root tarball (the first run here makes it there).
cache=$work/cache/tarnwick/debian-root
mkdir -p "$cache/archives-$suite"
if ! compgen -G "$debian_root_cache/$suite-*.tar.gz" >/dev/null; then
    debian_root_make "$suite" "$work/first-root"
    rm -rf "$work/first-root"
fi
ln -s "$debian_root_cache/$suite"-*.tar.gz "$cache/"
mount -t tmpfs -o size=1g tarnwick-test "$work/tmpfs"
check "the roots' folder is on another filesystem than the cache" different \
    "$([ "$(stat -c %d "$work/tmpfs")" != "$(stat -c %d "$cache")" ] && echo different)"

# Two made-up packages: one the cache holds before, one the root downloads.
head -c 100000 /dev/urandom >"$work/packages/cached.deb"
head -c 100000 /dev/urandom >"$work/packages/downloaded.deb"
cp "$work/packages/cached.deb" "$cache/archives-$suite/tarnwick-cached_1_all.deb"

status=0
TMPDIR=$work/tmpfs XDG_CACHE_HOME=$work/cache "$project_root/scripts/debian-root" "$suite" \
    --bind "$work/packages:/packages" -- sh -c '
        set -e
        cd /var/cache/apt/archives
        cmp /packages/cached.deb tarnwick-cached_1_all.deb
        cp /packages/downloaded.deb tarnwick-downloaded_1_all.deb' >"$work/root.log" 2>&1 ||
    status=$?
[ "$status" = 0 ] || tail -n 30 "$work/root.log"
check "in the root, the cache's package is whole" 0 "$status"
check "nothing failed to link or copy" "" \
    "$(grep -i 'cannot create\|cross-device\|did not all go back' "$work/root.log" || true)"
check "the root's download is in the cache, the same bytes" same \
    "$(cmp "$work/packages/downloaded.deb" "$cache/archives-$suite/tarnwick-downloaded_1_all.deb" &&
        echo same)"
check "no root folder is left" "" "$(ls -A "$work/tmpfs")"
check "no mount is left in it" "" "$(grep -F " $work/tmpfs/" /proc/self/mountinfo || true)"

umount "$work/tmpfs"
finish
