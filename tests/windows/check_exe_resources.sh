#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Reads tarnwick.exe's resources back from the zip, as Explorer would find them: the icon's
# images in order (wrestool, icotool) and the version record (wrestool's raw bytes, parsed).
# Usage: check_exe_resources.sh ZIP
set -euo pipefail
zip=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-resources.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" tarnwick.exe -d "$work"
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
diff -u - "$work/version.found" <<'EXPECTED' || failures=$((failures + 1))
key VS_VERSION_INFO
signature 0xfeef04bd
file version 1.0.0.0
product version 1.0.0.0
file flags 0x0
file os 0x40004
file type 0x1
string 040904b0 FileVersion=1.00
string 040904b0 InternalName=tarnwick
string 040904b0 OriginalFilename=tarnwick.exe
string 040904b0 ProductName=tarnwick
string 040904b0 ProductVersion=1.00
Translation 0x0409 1200
EXPECTED

if [ "$failures" -ne 0 ]; then
    echo "tarnwick.exe resources: $failures check(s) failed"
    exit 1
fi
echo "tarnwick.exe resources: icon images and version record as expected"
