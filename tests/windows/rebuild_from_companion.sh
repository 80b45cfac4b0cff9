#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Rebuilds the Windows zip from its source companion alone, as its README.txt says, and checks
# that the rebuild is the published zip, byte for byte. Run it on a fresh Debian 13 system (CI
# runs it in a fresh root): it unpacks the companion into a scratch folder and runs the README's
# rebuilding steps there, unchanged. For a signed release, given the published signature of
# its tarnwick.exe, the steps run with it as TARNWICK_AUTHENTICODE_SIGNATURE, as the README says:
# the rebuilt exe with that signature attached must be the published one, and so the zip.
# Usage: rebuild_from_companion.sh COMPANION.zip PUBLISHED.zip [PUBLISHED.exe.p7s]
set -euo pipefail
companion=$(realpath "$1")
published=$(realpath "$2")
if [ -n "${3:-}" ]; then
    TARNWICK_AUTHENTICODE_SIGNATURE=$(realpath "$3")
    export TARNWICK_AUTHENTICODE_SIGNATURE
fi
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$(dirname "$0")/../../scripts/lib/windows_package.sh" # write_windows_build_record
# What unpacks the two archives, as a user has it before the steps (unzip, xz).
ensure_packages unzip xz-utils
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-companion.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$companion" -d "$work"
# The companion unpacks into one folder, where its README's steps run.
mapfile -t tops < <(find "$work" -mindepth 1 -maxdepth 1)
if [ "${#tops[@]}" -ne 1 ] || [ ! -d "${tops[0]}" ]; then
    echo "the companion does not unpack into one folder: ${tops[*]}" >&2
    exit 1
fi
top=${tops[0]}

# The first block of indented lines under the heading "Rebuilding tarnwick.exe".
steps=$(awk '/^Rebuilding tarnwick.exe$/ { on = 1; next }
             on && /^  [^ ]/ { print substr($0, 3); seen = 1; next }
             on && seen { exit }' "$top/README.txt")
[ -n "$steps" ] || { echo "no rebuilding steps found in the companion's README.txt" >&2; exit 1; }
printf '== the companion'"'"'s steps:\n%s\n' "$steps"
(cd "$top" && bash -euo pipefail -c "$steps")

rebuilt=$(find "$work" -path '*/dist/*' -name "$(basename "$published")")
[ -n "$rebuilt" ] || { echo "the steps wrote no $(basename "$published")" >&2; exit 1; }
sha256sum "$published" "$rebuilt"
if ! cmp -s "$published" "$rebuilt"; then
    echo "the zip rebuilt from the companion differs from the published one; the packages it" \
        "was built with, against those here:" >&2
    diff "$top/build-packages.txt" <(write_windows_build_record /dev/stdout) >&2 || true
    unzip -q -j "$published" '*/tarnwick.exe' -d "$work/published"
    unzip -q -j "$rebuilt" '*/tarnwick.exe' -d "$work/rebuilt"
    cmp "$work/published/tarnwick.exe" "$work/rebuilt/tarnwick.exe" >&2 ||
        echo "(tarnwick.exe differs${TARNWICK_AUTHENTICODE_SIGNATURE:+, with the published signature attached})" >&2
    exit 1
fi
# The record of what it was built with names the compiler, at the version that rebuilt it.
compiler=g++-mingw-w64-x86-64-posix
if ! awk -v entry=" $compiler (= $(dpkg-query -W -f='${Version}' "$compiler"))" \
    '{ sub(/,$/, "") } $0 == entry { found = 1 } END { exit !found }' "$top/build-packages.txt"; then
    echo "build-packages.txt does not give $compiler at the version that rebuilt the zip" >&2
    exit 1
fi
echo "the zip rebuilt from the companion is the published one"
