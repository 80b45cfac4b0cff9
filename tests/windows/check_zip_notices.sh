#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The zip's licences against the static Qt's own record of its build (its SPDX SBOM): every
# licence file that the record names for what is built in must be in the zip, as Qt's source
# has it. And, found by their words, the notices that the code linked in asks to go with every
# binary copy: the X Consortium's (the region code), the smooth image scaling's (BSD-2), the
# Adobe Glyph List's and SipHash's.
# Usage: check_zip_notices.sh ZIP QT_PREFIX QT_SOURCE_TARBALL
set -euo pipefail
zip=$1 qt_prefix=$2 qt_source=$3
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-notices.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

unzip -q "$zip" '*/licences/*' -d "$work/zip"
licences=$(find "$work/zip" -mindepth 2 -maxdepth 2 -type d -name licences)
sbom=$(find "$qt_prefix/sbom" -name 'qtbase-*.spdx')
"$project_root/scripts/qt_notices.py" copy "$sbom" "$qt_source" "$work/expected"
(cd "$work/expected" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/owed"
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
notice_is_there "Neither the name of Adobe Systems Incorporated"
notice_is_there "Copyright (C) 2012-2014 Jean-Philippe Aumasson" ATTRIBUTIONS.txt

if [ "$failures" -ne 0 ]; then
    echo "licence notices: $failures check(s) failed"
    exit 1
fi
echo "licence notices: the $(wc -l <"$work/owed") files that Qt's record names are in the zip"
