#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# piuparts, Debian's own installation test, on the package in minimal Debian 12 and 13 roots:
# install and purge; install the previous version, upgrade to this one, remove and purge; and
# after each, nothing left behind and nothing changed that the package does not own. The
# previous version is this tree's package built again as 0.99-1 (no release has been published
# to upgrade from yet), served to the root's apt from a local repository. The roots start from
# the minimal roots' tarballs that scripts/lib/debian_roots.sh keeps, so piuparts makes none.
# Usage: check_piuparts.sh DEB WORK_DIR [SUITE...]
#   DEB        the package under test, with its source package (.dsc) beside it (scripts/deb)
#   WORK_DIR   where the older package and the logs go (one run at a time per folder)
#   SUITE...   bookworm trixie unless given
set -euo pipefail
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/tests/clean_system/availability.sh"
if reason=$(clean_system_unavailable); then
    echo "piuparts: skipped, ${reason#clean_system: }"
    exit 77
fi
source "$project_root/tests/requirements.sh"
require_tools piuparts piuparts dpkg-buildpackage dpkg-scanpackages
source "$project_root/scripts/lib/debian_roots.sh"
debian_root_private_mounts "$0" "$@"

deb=$(realpath "$1")
version=$(dpkg-deb --field "$deb" Version)
work=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(bookworm trixie)
exec 8>"$work/piuparts.lock"
flock -n 8 || { echo "piuparts: another run is using $work" >&2; exit 1; }
rm -rf "$work/older" "$work"/*.log

# The older version: the same source with a changelog entry 0.99-1 on top.
older=0.99-1
dsc=$(echo "$(dirname "$deb")"/tarnwick_*.dsc)
mkdir "$work/older"
dpkg-source --no-copy -x "$dsc" "$work/older/tree" >/dev/null
changelog=$work/older/tree/debian/changelog
{
    printf 'tarnwick (%s) unstable; urgency=medium\n\n  * An older version.\n\n' "$older"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" \
        "$(dpkg-parsechangelog -l "$changelog" -S Date)"
    cat "$changelog"
} >"$changelog.new"
mv "$changelog.new" "$changelog"
echo "== building $older, the version to upgrade from"
(cd "$work/older/tree" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage --build=binary \
    --no-sign --build-profiles=nocheck --jobs-try="$(nproc)") >"$work/older.log" 2>&1 ||
    { tail -n 30 "$work/older.log"; echo "FAIL: building $older"; exit 1; }
# A repository for each run: piuparts ends any process that has a file of its root open, which
# through one shared bind mount would be the other run's apt.
for suite in "${suites[@]}"; do
    mkdir "$work/older/$suite"
    cp "$work/older/tarnwick_${older}_"*.deb "$work/older/$suite/"
    (cd "$work/older/$suite" && dpkg-scanpackages . >Packages 2>/dev/null)
done

# One piuparts run per suite, side by side, each from its suite's minimal root.
pids=()
for suite in "${suites[@]}"; do
    repository=$work/older/$suite
    sources=$(debian_root_sources "$suite")
    tarball=$(debian_root_tarball "$suite")
    options=(--basetgz="$tarball" --distribution="$suite"
             --bindmount="$repository" --extra-repo="deb [trusted=yes] file://$repository ./"
             --log-file="$work/$suite.log")
    # The archive's suite itself first, its updates and security suites as extra sources.
    while read -r _ uri name components; do
        if [ "$name" = "$suite" ]; then
            options=(--mirror="$uri $components" "${options[@]}")
        else
            options+=(--extra-repo="deb $uri $name $components")
        fi
    done <<<"$sources"
    echo "== piuparts on $suite"
    piuparts "${options[@]}" "$deb" >/dev/null 2>&1 &
    pids+=($!)
done

failures=0
for i in "${!suites[@]}"; do
    suite=${suites[i]}
    log=$work/${suite}.log
    if ! wait "${pids[i]}"; then
        # Its errors, each with the lines that name what it found.
        grep -A 4 -E '^[0-9m.]+s ERROR: ' "$log" | head -n 40 || tail -n 40 "$log"
        echo "FAIL: $suite: piuparts (its log: $log)"
        failures=$((failures + 1))
        continue
    fi
    # The upgrade is tested only where apt knows an older version: that it ran is part of the check.
    if grep -q "PASS: Installation, upgrade and purging tests" "$log" &&
        grep -qF "Unpacking tarnwick ($version) over ($older)" "$log"; then
        echo "PASS: $suite: install and purge, upgrade from $older, remove and purge"
    else
        echo "FAIL: $suite: piuparts passed without the upgrade from $older (its log: $log)"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
