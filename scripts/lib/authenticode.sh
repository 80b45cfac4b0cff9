# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Authenticode for tarnwick.exe, with osslsigncode, made so that the signed exe follows from the
# unsigned one and the signature alone: SHA-256, the signing time fixed at the release's time
# (SOURCE_DATE_EPOCH) and, unless asked for, no time-stamp server (an RSA PKCS#1 v1.5 signature
# over the same bytes and attributes with the same key is then the same bytes). The signature
# is published alone too, so that whoever rebuilds the unsigned exe attaches it and gets the
# published bytes.
#
#   authenticode_check_settings    fails, saying why, unless the settings below are complete and
#                                  name readable files
#   authenticode_sign UNSIGNED SIGNED SIGNATURE   signs UNSIGNED into SIGNED with the certificate
#                                  and key below, writes the signature alone (DER PKCS#7) into
#                                  SIGNATURE, and checks that attaching it to UNSIGNED gives SIGNED
#   authenticode_attach SIGNATURE UNSIGNED SIGNED attaches SIGNATURE to UNSIGNED; fails unless it
#                                  is the signature of UNSIGNED's bytes (whoever signed it: the
#                                  signature's own certificates are taken as trusted here, at the
#                                  signing time; trust is what Windows, or osslsigncode verify
#                                  with the signer's CA, decides)
#   authenticode_throwaway_certificate DIR        a self-signed code-signing certificate and its
#                                  key made on the spot in DIR/authenticode, valid from 2000 on, set
#                                  as the two settings below (for tests and CI, never for a release
#                                  that is published)
#
# Environment: TARNWICK_AUTHENTICODE_CERT  the certificate, PEM, with its chain up to its root
#                                          (which the signature carries, and a rebuild checks
#                                          it with); never kept in the tree
#              TARNWICK_AUTHENTICODE_KEY   its private key, PEM, not encrypted
#              TARNWICK_AUTHENTICODE_TIMESTAMP_URL  an RFC 3161 time-stamp server to add its
#                                          time-stamp (off by default: it needs the network, and
#                                          two signings then differ in it)
# Sourced after scripts/lib/release_steps.sh, whose release_fail it reports with.
# shellcheck shell=bash

authenticode_check_settings() {
    local name
    if [ -n "${TARNWICK_AUTHENTICODE_CERT:-}${TARNWICK_AUTHENTICODE_KEY:-}" ]; then
        [ -n "${TARNWICK_AUTHENTICODE_CERT:-}" ] && [ -n "${TARNWICK_AUTHENTICODE_KEY:-}" ] ||
            release_fail "TARNWICK_AUTHENTICODE_CERT and TARNWICK_AUTHENTICODE_KEY go" \
                "together: the certificate and its key" || return
    fi
    for name in TARNWICK_AUTHENTICODE_CERT TARNWICK_AUTHENTICODE_KEY TARNWICK_AUTHENTICODE_SIGNATURE; do
        [ -z "${!name:-}" ] || [ -r "${!name}" ] ||
            release_fail "$name names ${!name}, which is no file to read" || return
    done
}

authenticode_sign() { # UNSIGNED SIGNED SIGNATURE
    local unsigned=$1 signed=$2 signature=$3 timestamp=() log
    [ -z "${TARNWICK_AUTHENTICODE_TIMESTAMP_URL:-}" ] ||
        timestamp=(-ts "$TARNWICK_AUTHENTICODE_TIMESTAMP_URL")
    log=$(mktemp)
    rm -f "$signed" "$signature"
    if ! osslsigncode sign -certs "$TARNWICK_AUTHENTICODE_CERT" -key "$TARNWICK_AUTHENTICODE_KEY" \
        -h sha256 -n tarnwick -time "$SOURCE_DATE_EPOCH" "${timestamp[@]}" \
        -in "$unsigned" -out "$signed" >"$log" 2>&1 ||
        ! osslsigncode extract-signature -in "$signed" -out "$signature" >>"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log" "$signed" "$signature"
        release_fail "signing $unsigned with $TARNWICK_AUTHENTICODE_CERT failed"
        return
    fi
    rm -f "$log"
    # What a rebuild does with the published signature must give these bytes.
    authenticode_attach "$signature" "$unsigned" "$signed.attached" || return
    if ! cmp "$signed" "$signed.attached"; then
        rm -f "$signed.attached"
        release_fail "$unsigned with its signature attached is not the signed exe"
        return
    fi
    rm -f "$signed.attached"
}

authenticode_attach() { # SIGNATURE UNSIGNED SIGNED
    local signature=$1 unsigned=$2 signed=$3 scratch status=0
    scratch=$(mktemp -d)
    rm -f "$signed"
    # osslsigncode writes SIGNED and then checks it, up to a trusted root: the signature's own
    # certificates serve as roots (with the system's, for a chain given without its root), so
    # that the check is whether SIGNATURE is that of these bytes.
    openssl pkcs7 -inform DER -in "$signature" -print_certs -out "$scratch/certificates.pem" &&
        { [ ! -r /etc/ssl/certs/ca-certificates.crt ] ||
              cat /etc/ssl/certs/ca-certificates.crt >>"$scratch/certificates.pem"; } &&
        osslsigncode attach-signature -sigin "$signature" -CAfile "$scratch/certificates.pem" \
            -time "$SOURCE_DATE_EPOCH" -in "$unsigned" -out "$signed" >"$scratch/log" 2>&1 ||
        status=$?
    if [ "$status" -ne 0 ]; then
        cat "$scratch/log" >&2
        rm -f "$signed"
    fi
    rm -rf "$scratch"
    [ "$status" -eq 0 ] ||
        release_fail "$signature is not a signature of $unsigned as it was built"
}

authenticode_throwaway_certificate() { # DIR
    local dir=$1/authenticode
    mkdir -m 700 "$dir"
    # Valid long before any release's signing time, which a signature is checked at.
    faketime '2000-01-01 00:00:00' openssl req -x509 -newkey rsa:3072 -nodes -days 36500 \
        -subj "/CN=tarnwick throwaway code signing" -addext extendedKeyUsage=codeSigning \
        -addext keyUsage=critical,digitalSignature \
        -keyout "$dir/key.pem" -out "$dir/certificate.pem" 2>/dev/null
    export TARNWICK_AUTHENTICODE_CERT=$dir/certificate.pem TARNWICK_AUTHENTICODE_KEY=$dir/key.pem
}
