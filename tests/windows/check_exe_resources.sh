#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Reads tarnwick.exe's resources back from the zip, as Explorer would find them: the icon's
# images in order (wrestool, icotool), the version record (wrestool's raw bytes, parsed) and the
# application manifest that Windows reads before the program starts.
# Usage: check_exe_resources.sh ZIP VERSION   (VERSION: the project's, as the build has it)
set -euo pipefail
zip=$1
version=$2
# The version's numbers, four of them, the missing ones zero: 2.1 is 2.1.0.0.
numbers=$(echo "$version" | awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 }')
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-resources.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q -j "$zip" '*/tarnwick.exe' -d "$work"
exe=$work/tarnwick.exe
failures=0

# Explorer takes the first icon group: 32 x 32 in 2 colours, then 32 x 32 and 16 x 16 in 16.
wrestool -x -t14 -o "$work/icon.ico" "$exe"
icotool -l "$work/icon.ico" >"$work/icons.found"
diff -u "$(dirname "$0")/../identity/ico_images.expected" "$work/icons.found" ||
    failures=$((failures + 1))

# One version record, in English (United States), with its strings in Unicode (code page 1200).
wrestool -l -t16 "$exe" | sed 's/--name=[^ ]* //; s/\[.*\]//; s/ *$//' >"$work/versions.found"
diff -u - "$work/versions.found" <<'EXPECTED' || failures=$((failures + 1))
--type=16 --language=1033
EXPECTED
wrestool -x --raw -t16 -o "$work/version.bin" "$exe"
"$(dirname "$0")/read_version_record.py" "$work/version.bin" >"$work/version.found"
diff -u - "$work/version.found" <<EXPECTED || failures=$((failures + 1))
key VS_VERSION_INFO
signature 0xfeef04bd
file version $numbers
product version $numbers
file flags 0x0
file os 0x40004
file type 0x1
string 040904b0 FileVersion=$version
string 040904b0 InternalName=tarnwick
string 040904b0 OriginalFilename=tarnwick.exe
string 040904b0 ProductName=tarnwick
string 040904b0 ProductVersion=$version
Translation 0x0409 1200
EXPECTED

# The manifest: run as the user who starts it, written for Windows 10 and 11 (one identifier for
# both), per-monitor DPI aware as Qt sets itself at start (PerMonitorV2; a different setting
# here would make Qt's own call fail), and UTF-8 as the code page of the narrow Windows calls.
wrestool -l -t24 "$exe" | sed 's/\[.*\]//; s/ *$//' >"$work/manifests.found"
diff -u - "$work/manifests.found" <<'EXPECTED' || failures=$((failures + 1))
--type=24 --name=1 --language=1033
EXPECTED
wrestool -x --raw -t24 -o "$work/manifest.xml" "$exe"
"$(dirname "$0")/read_manifest.py" "$work/manifest.xml" >"$work/manifest.found"
diff -u - "$work/manifest.found" <<'EXPECTED' || failures=$((failures + 1))
manifestVersion 1.0
requestedExecutionLevel asInvoker uiAccess false
supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
dpiAware true/pm
dpiAwareness PerMonitorV2
activeCodePage UTF-8
EXPECTED

if [ "$failures" -ne 0 ]; then
    echo "tarnwick.exe resources: $failures check(s) failed"
    exit 1
fi
echo "tarnwick.exe resources: icon images, version record and manifest as expected"
