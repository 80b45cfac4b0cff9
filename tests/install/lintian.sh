#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# lintian.sh DEB|DSC: lintian with every tag shown (pedantic and experimental too), failing on
# errors and warnings. One tag is set aside where lintian has it (2.122, Debian 13): lintian then
# validates the AppStream metadata itself, and fails it on the warnings that
# packaging/appstream-allowed allows, which it cannot be told; scripts/appstream-validate checks
# the metadata against that list instead.
# Until the project's release key has its public part in the tree, debian/watch names a key file
# that is not there: that tag is set aside while the file is missing, and only then.
set -eu
set_aside=""
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    set_aside=appstream-metadata-validation-failed
fi
project_root=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -f "$project_root/packaging/debian/upstream/signing-key.asc" ]; then
    set_aside=${set_aside:+$set_aside,}debian-watch-file-pubkey-file-is-missing
fi
suppress=""
if [ -n "$set_aside" ]; then suppress="--suppress-tags $set_aside"; fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# shellcheck disable=SC2086 # the option and its tag are two words
if ! lintian -EvIL +pedantic --fail-on error,warning $suppress "$1" >"$log" 2>&1; then
    echo "lintian $(lintian --version | sed 's/^Lintian v//'): $(grep -v '^N:' "$log")"
    exit 1
fi
