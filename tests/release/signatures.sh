#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The release's signatures as a user checks them (scripts/verify-release): a folder signed by
# scripts/release's signing step with a throwaway release key passes; one changed byte in a
# file, in SHA256SUMS or in a signature, or a signature by another key, fails.
# Usage: signatures.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools signatures gpg gpgv sha256sum
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-signatures.XXXXXX")
trap 'GNUPGHOME=$work/gnupg gpgconf --kill gpg-agent 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$source_dir/scripts/lib/common.sh"
source "$source_dir/scripts/lib/release_steps.sh"
release_throwaway_keys "$work" release other

signed=$work/signed
mkdir "$signed"
head -c 4096 /dev/urandom >"$signed/tarnwick-9.8.tar.xz"
echo "a package" >"$signed/tarnwick_9.8_amd64.deb"
(cd "$signed" && sha256sum tarnwick* >SHA256SUMS)
release_sign "$signed/tarnwick-9.8.tar.xz" "$signed/SHA256SUMS" || fail "signing failed"
"$source_dir/scripts/verify-release" "$signed" >"$work/good.log" 2>&1 ||
    fail "the signed release does not verify: $(cat "$work/good.log")"

# changed FILE HOW: a copy of the signed folder with FILE changed, which must not verify.
changed() {
    local copy=$work/$RANDOM
    cp -r "$signed" "$copy"
    case $2 in
        byte) # the middle byte, inverted
            local size offset byte
            size=$(stat -c %s "$copy/$1")
            offset=$((size / 2))
            byte=$(od -An -tu1 -j "$offset" -N1 "$copy/$1" | tr -d ' ')
            printf '%b' "$(printf '\\%03o' $((255 - byte)))" |
                dd of="$copy/$1" bs=1 seek="$offset" conv=notrunc status=none ;;
        other-key) gpg --batch --yes --quiet --local-user other@tarnwick.invalid --armor \
                       --detach-sign --output "$copy/$1" "$copy/${1%.asc}" ;;
    esac
    if "$source_dir/scripts/verify-release" "$copy" >"$copy.log" 2>&1; then
        fail "$1 changed ($2) and the release still verifies"
    fi
}
changed tarnwick_9.8_amd64.deb byte
changed tarnwick-9.8.tar.xz byte
changed SHA256SUMS byte
changed SHA256SUMS.asc byte
changed tarnwick-9.8.tar.xz.asc byte
changed SHA256SUMS.asc other-key
changed tarnwick-9.8.tar.xz.asc other-key

[ "$failures" -eq 0 ] || exit 1
echo "the signed release verifies, and no changed file or signature does"
