#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The zip's signed tarnwick.exe as osslsigncode verify checks it: it verifies with the signer's
# CA given as the trusted root; with another CA, and with one byte of the exe changed, it does
# not. (That the published signature attached to the rebuilt exe gives these bytes is the rebuild
# check's, tests/windows/rebuild_from_companion.sh.)
# Usage: check_authenticode.sh ZIP CA.pem
set -euo pipefail
zip=$1
ca=$2
source "$(dirname "$0")/../../scripts/lib/common.sh"
ensure_packages osslsigncode openssl unzip
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-authenticode.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q -j "$zip" '*/tarnwick.exe' -d "$work"
exe=$work/tarnwick.exe
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! osslsigncode verify -CAfile "$ca" -in "$exe" >"$work/good.log" 2>&1; then
    cat "$work/good.log"
    fail "the zip's tarnwick.exe does not verify with the CA $ca"
fi
# Trust comes from that CA: with another one as the root, it does not verify.
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=another CA" \
    -keyout "$work/other.key" -out "$work/other.pem" 2>/dev/null
if osslsigncode verify -CAfile "$work/other.pem" -in "$exe" >"$work/other.log" 2>&1; then
    fail "the zip's tarnwick.exe verifies with another CA"
fi
# The middle byte, inverted: inside the code, which the signature's digest covers.
cp "$exe" "$work/changed.exe"
offset=$(($(stat -c %s "$exe") / 2))
byte=$(od -An -tu1 -j "$offset" -N1 "$exe" | tr -d ' ')
printf '%b' "$(printf '\\%03o' $((255 - byte)))" |
    dd of="$work/changed.exe" bs=1 seek="$offset" conv=notrunc status=none
if osslsigncode verify -CAfile "$ca" -in "$work/changed.exe" >"$work/changed.log" 2>&1; then
    fail "tarnwick.exe with its byte $offset changed still verifies"
elif ! grep -q MISMATCH "$work/changed.log"; then
    cat "$work/changed.log"
    fail "tarnwick.exe with its byte $offset changed fails, but not on its digest"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the zip's tarnwick.exe verifies with its CA, and neither with another CA nor when changed"
