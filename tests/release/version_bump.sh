#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Bumps the version in a scratch copy of the sources, as a release does (project(), a new
# CHANGELOG.md entry and a new Debian changelog entry), builds what names the version, and
# checks that each follows: the running program's applicationVersion, the Windows version
# record, the manual page, the software-centre metadata, the Debian changelog and the version
# file the Windows zip is named from, while an "## Unreleased" section above the entry stays out
# of them all. Checks that a bump without its CHANGELOG.md entry, or without its
# packaging/debian/changelog entry, stops the configure, and that the release step
# (release_check_newest) makes a release only of a tree whose newest heading is the version's.
# Usage: version_bump.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools version_bump dpkg-parsechangelog
source "$source_dir/scripts/lib/common.sh"
source "$source_dir/scripts/lib/release_steps.sh" # release_project_version
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-version-bump.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
check() { # WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected '$2', found '$3'"
        failures=$((failures + 1))
    fi
}
# What the release step says of the copy as it stands: "makes" or "refuses".
release_step() {
    # The copy's own scripts, not followed: they are the ones beside this test, checked there.
    # shellcheck source=/dev/null
    if (source "$copy/scripts/lib/common.sh" && source "$copy/scripts/lib/release_steps.sh" &&
        release_check_newest) >"$scratch/release-step.log" 2>&1; then
        echo makes
    else
        echo refuses
    fi
}

copy=$scratch/tarnwick
mkdir "$copy"
tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' --exclude=./dist --exclude=./debian \
    --exclude=./.git --exclude=./RELEASE -c . | tar -C "$copy" -x
old_version=$(release_project_version "$copy")
[ -n "$old_version" ] || { echo "FAIL: no VERSION line in project()"; exit 1; }
# Four numbers, each unlike the others, so that a number in the wrong place shows.
version=9.8.7.6
date=2031-02-03
sed -i "s/^\( *VERSION \)$old_version\$/\1$version/" "$copy/CMakeLists.txt"
cp "$copy/CMakeLists.txt" "$scratch/CMakeLists.bumped"

echo "# a bump without its changelog entry"
if cmake -S "$copy" -B "$scratch/unlisted" -G Ninja -DBUILD_TESTING=OFF >"$scratch/unlisted.log" 2>&1; then
    check "configure with the version missing from CHANGELOG.md" "an error" "success"
fi
grep -q "CHANGELOG.md's newest release is $old_version" "$scratch/unlisted.log" ||
    check "the configure error names the changelog" "CHANGELOG.md's newest release is $old_version" \
        "$(grep -m1 -A2 'CMake Error' "$scratch/unlisted.log")"
check "the release step, the newest heading $old_version's" refuses "$(release_step)"

echo "# the bump with its entry, and unreleased work above it"
awk -v heading="## $version ($date)" '
    !done && /^## / {
        print "## Unreleased"; print ""; print "- Work not released yet, in no artefact."; print ""
        print heading; print ""; print "- A release made by the version test."; print ""; done = 1
    }
    { print }' "$copy/CHANGELOG.md" >"$scratch/CHANGELOG.md"
cp "$scratch/CHANGELOG.md" "$copy/CHANGELOG.md"
check "the release step, Unreleased on top" refuses "$(release_step)"
check "the release step, Unreleased on top, for a snapshot" makes \
    "$(release_version=$version+git20261219.0123456789 release_step)"

echo "# the bump without its Debian changelog entry"
if cmake -S "$copy" -B "$scratch/undebian" -G Ninja -DBUILD_TESTING=OFF >"$scratch/undebian.log" 2>&1; then
    check "configure with the version missing from packaging/debian/changelog" "an error" "success"
fi
grep -q "packaging/debian/changelog's newest entry is \"tarnwick ($old_version-1)" "$scratch/undebian.log" ||
    check "the configure error names the Debian changelog" "packaging/debian/changelog's newest entry" \
        "$(grep -m1 -A2 'CMake Error' "$scratch/undebian.log")"
debian_changelog=$copy/packaging/debian/changelog
{
    printf 'tarnwick (%s-1) unstable; urgency=medium\n\n  * New upstream release.\n\n' "$version"
    printf ' -- @MAINTAINER@  %s\n\n' "$(LC_ALL=C date -u -R -d "$date")"
    cat "$debian_changelog"
} >"$scratch/debian-changelog"
cp "$scratch/debian-changelog" "$debian_changelog"

echo "# the bump with both entries"
build=$scratch/build
cmake -S "$copy" -B "$build" -G Ninja -DBUILD_TESTING=ON >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build" --target converter_window_tests >"$scratch/build.log" 2>&1 ||
    { tail -n 40 "$scratch/build.log"; exit 1; }

# The widget test compares the running program's applicationVersion with the build's version.
QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$build/tests/window/converter_window_tests" window >"$scratch/window.log" 2>&1 ||
    check "the program's applicationVersion (converter_window_tests window)" passes \
        "$(grep -m3 'FAIL\|Actual\|Expected' "$scratch/window.log")"
check "tarnwick-version.txt" "$version" "$(cat "$build/tarnwick-version.txt")"

rc=$build/window/identity/tarnwick.rc
check ".rc FILEVERSION" "FILEVERSION 9,8,7,6" "$(grep '^FILEVERSION' "$rc")"
check ".rc PRODUCTVERSION" "PRODUCTVERSION 9,8,7,6" "$(grep '^PRODUCTVERSION' "$rc")"
check ".rc version strings" "2" "$(grep -c "Version\", \"$version\"" "$rc")"

check "manual page header" ".TH TARNWICK 1 $date \"tarnwick $version\" \"User Commands\"" \
    "$(grep '^\.TH' "$build/packaging/tarnwick.1")"

releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
    "$build/packaging/tarnwick.metainfo.xml")
check "metainfo, the newest release" "$version $date" "$(echo "$releases" | head -n 1)"
check "metainfo, the release before" "$old_version" "$(echo "$releases" | sed -n '2s/ .*//p')"

cmake -P "$copy/packaging/debian-source.cmake"
changelog=$copy/debian/changelog
check "Debian changelog version" "$version-1" "$(dpkg-parsechangelog -l "$changelog" -S Version)"
check "Debian changelog, signed by the maintainer" \
    "$(sed -n 's/^Maintainer: //p' "$copy/packaging/debian/control")" \
    "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)"
check "Debian changelog, the release before" "$old_version-1" \
    "$(dpkg-parsechangelog -l "$changelog" --offset 1 --count 1 -S Version)"

grep -rl "Work not released yet" "$build/packaging" "$changelog" >"$scratch/leaks" &&
    check "files that show the unreleased work" "" "$(cat "$scratch/leaks")"
sed -i '/^## Unreleased$/,/^## [0-9]/{/^## [0-9]/!d}' "$copy/CHANGELOG.md"
check "the release step, the newest heading $version's" makes "$(release_step)"

[ "$failures" -eq 0 ] || exit 1
echo "every artefact names version $version of $date"
