#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The zip's licences against what tarnwick.exe links. First the record of Qt's parts
# (packaging/windows/qt-parts.txt) against Qt's own record of its build (its SPDX SBOM) and the
# symbols of the unstripped exe, both ways: each part it calls linked has its symbol in the exe,
# each other part has not. Then every licence file that the SBOM names for the linked parts must
# be in the zip, as Qt's source has it, and no other. And, found by their words, the notices that
# the code linked in asks to go with every binary copy: the X Consortium's (the region code),
# the smooth image scaling's (BSD-2) and SipHash's.
# Usage: check_zip_notices.sh ZIP QT_PREFIX QT_SOURCE_TARBALL UNSTRIPPED_EXE
set -euo pipefail
zip=$1 qt_prefix=$2 qt_source=$3 unstripped=$4
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-notices.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

unzip -q "$zip" '*/licences/*' -d "$work/zip"
licences=$(find "$work/zip" -mindepth 2 -maxdepth 2 -type d -name licences)
sbom=$(find "$qt_prefix/sbom" -name 'qtbase-*.spdx')
parts=$project_root/packaging/windows/qt-parts.txt
x86_64-w64-mingw32-nm -C "$unstripped" >"$work/symbols"
"$project_root/scripts/qt_notices.py" check "$parts" "$sbom" "$work/symbols" ||
    failures=$((failures + 1))
"$project_root/scripts/qt_notices.py" copy "$parts" "$sbom" "$qt_source" "$work/expected"
(cd "$work/expected" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/owed"
(cd "$licences/qt" && find . -type f ! -name debian-copyright.txt -printf '%P\n' |
    LC_ALL=C sort) >"$work/shipped"
while read -r path; do
    echo "in the zip but owed by no linked part: licences/qt/$path"
    failures=$((failures + 1))
done < <(LC_ALL=C comm -13 "$work/owed" "$work/shipped")
while read -r path; do
    case $path in
        *.txt) ;;
        *) echo "licences/qt/$path has no .txt name"; failures=$((failures + 1)) ;;
    esac
done <"$work/shipped"
while read -r path; do
    if [ ! -f "$licences/qt/$path" ]; then
        echo "missing from the zip: licences/qt/$path, which Qt's record of the build names"
        failures=$((failures + 1))
    elif ! cmp -s "$work/expected/$path" "$licences/qt/$path"; then
        echo "licences/qt/$path is not what Qt's source and record of the build give"
        failures=$((failures + 1))
    fi
done <"$work/owed"

# The notices' own words, in a licence text; SipHash's (CC0) is its copyright holders.
notice_is_there() { # WORDS [FILE]
    if [ -n "${2:-}" ]; then
        grep -qF "$1" "$licences/qt/$2" 2>/dev/null
    else
        grep -rqF --exclude=ATTRIBUTIONS.txt "$1" "$licences/qt"
    fi || { echo "no notice in the zip's licences/qt says \"$1\""; failures=$((failures + 1)); }
}
notice_is_there "Copyright (c) 1987, 1988  X Consortium"
notice_is_there "contributed by Daniel M. Duley based on code from Imlib2"
notice_is_there "Copyright (C) 2012-2014 Jean-Philippe Aumasson" ATTRIBUTIONS.txt

if [ "$failures" -ne 0 ]; then
    echo "licence notices: $failures check(s) failed"
    exit 1
fi
echo "licence notices: the $(wc -l <"$work/owed") files that Qt's record names are in the zip"
