# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The release as others rebuild it: its name, commit and date, the source tarball, and the
# Debian package built from an unpacked source tree. Every time stamp is the release's
# (SOURCE_DATE_EPOCH), and nothing depends on the builder's folder, umask, locale or time zone,
# so the same sources give the same files. Sourced after scripts/lib/common.sh.
#
# A tree is a release when it is a clean git checkout at the signed tag v<project(VERSION)>, or
# the unpacked source tarball of one; any other tree is a snapshot, named
# <project(VERSION)>+git<commit date>.<commit> (and .changed.<tree> when files are not committed),
# so that no two trees share a name. The tarball records its name and commit in RELEASE.
#
#   release_read                   sets release_version (the name), release_upstream_version
#                                  (project(VERSION)), release_commit and release_date (of the
#                                  version in CHANGELOG.md), and exports SOURCE_DATE_EPOCH, the
#                                  release date at 00:00 UTC
#   release_check_newest           fails for a release unless CHANGELOG.md's newest heading is
#                                  the release of project(VERSION), dated: no "## Unreleased"
#                                  above it (a snapshot, release_version with +git, goes on)
#   release_source_tarball DIR     writes DIR/tarnwick-NAME.tar.xz, what `git ls-files` holds
#                                  (or the unpacked tarball's files) and RELEASE, under
#                                  tarnwick-NAME/; sets source_tarball
#   release_source_package TARBALL STAGE  the Debian source package (3.0 (quilt): .dsc,
#                                  .orig.tar.xz, the tarball itself, and .debian.tar.xz), made
#                                  in the scratch folder STAGE; sets source_package (the .dsc)
#                                  and source_tree (the unpacked tree)
#   release_source_package_files DSC  prints the .dsc and the files it names
#   release_debian_package TARBALL DIR STAGE  the source package and from it, on this machine,
#                                  the .deb, its -dbgsym and .buildinfo, built with
#                                  dpkg-buildpackage in STAGE; copies them into DIR and sets
#                                  debian_package
#   release_bill_of_materials KIND FILE ARGUMENTS...  FILE.spdx.json, FILE's SPDX 2.3 bill of
#                                  materials (scripts/sbom.py KIND FILE ARGUMENTS...), checked
#                                  against FILE and, once the tree holds it, SPDX's JSON schema
#   release_check_bill_of_materials FILE  that check alone
#   release_project_version TREE   prints project(VERSION) of TREE
#   release_public_key             prints the file with the release key's public part
#   release_gpgv SIGNATURE FILE    checks a detached signature against that key
#   release_sign FILE...           writes FILE.asc, signed with the key TARNWICK_SIGNING_KEY names
#   release_throwaway_keys DIR WHO...  a keyring in DIR/gnupg (GNUPGHOME) with a key made on the
#                                  spot for each WHO; the first is the release key (for tests and
#                                  CI, never for a release that is published)
#
# Environment: TARNWICK_SIGNING_KEY         the release key (its fingerprint), in gpg's keyring
#                                           (GNUPGHOME); never kept in the tree
#              TARNWICK_RELEASE_PUBLIC_KEY  its public part, what signatures and tags are checked
#                                           against (default packaging/debian/upstream/signing-key.asc)
# shellcheck shell=bash disable=SC2154,SC2034 # project_root comes from common.sh; the callers
# read what release_read and the others set

# What the tarball adds to the checkout's files, and what a build leaves in an unpacked one.
release_record=RELEASE
release_not_sources=(./.git './build*' ./dist ./debian './obj-*' ./.pc)

# SPDX 2.3's JSON schema, for the bills of materials' check. Debian 12 and 13 ship none and no
# npm package was found with it; it may come only from a Debian or an npm package (with its
# licence under LICENSES/ and in .reuse/dep5), and is used from the moment it is here.
release_spdx_schema=$project_root/packaging/spdx/spdx-schema-2.3.json

release_bill_of_materials() { # KIND FILE ARGUMENTS...
    local kind=$1 file=$2
    shift 2
    python3 "$project_root/scripts/sbom.py" "$kind" "$file" "$@" "$file.spdx.json"
    release_check_bill_of_materials "$file"
}

release_check_bill_of_materials() { # FILE: its FILE.spdx.json against it
    local schema=()
    if [ -f "$release_spdx_schema" ]; then
        ensure_packages python3-jsonschema
        schema=("$release_spdx_schema")
    fi
    python3 "$project_root/scripts/sbom.py" check "$1.spdx.json" "$1" "${schema[@]}"
}

release_fail() {
    echo "${0##*/}: $*" >&2
    return 1
}

release_public_key() {
    echo "${TARNWICK_RELEASE_PUBLIC_KEY:-$project_root/packaging/debian/upstream/signing-key.asc}"
}

# release_gpgv SIGNATURE FILE: succeeds when SIGNATURE is the release key's over FILE; says why not.
release_gpgv() {
    local key scratch status=0
    key=$(release_public_key)
    [ -f "$key" ] || release_fail "no release key at $key to check $1 with" || return
    scratch=$(mktemp -d)
    # gpgv reads binary keyrings only.
    GNUPGHOME=$scratch gpg --quiet --batch --dearmor <"$key" >"$scratch/keyring.gpg" &&
        gpgv --keyring "$scratch/keyring.gpg" "$1" "$2" >"$scratch/gpgv.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || cat "$scratch/gpgv.log" >&2
    rm -rf "$scratch"
    [ "$status" -eq 0 ] || release_fail "$1 is not the release key's signature of $2 (key: $key)"
}

# release_check_tag TAG: succeeds when TAG is an OpenPGP-signed tag that the release key made.
release_check_tag() {
    local tag=$1 scratch status=0
    [ "$(git -C "$project_root" cat-file -t "$tag")" = tag ] ||
        release_fail "tag $tag is not signed (a lightweight tag)" || return
    scratch=$(mktemp -d)
    git -C "$project_root" cat-file tag "$tag" >"$scratch/tag"
    sed '/^-----BEGIN PGP SIGNATURE-----$/,$d' "$scratch/tag" >"$scratch/signed"
    sed -n '/^-----BEGIN PGP SIGNATURE-----$/,$p' "$scratch/tag" >"$scratch/signature"
    release_gpgv "$scratch/signature" "$scratch/signed" || status=$?
    rm -rf "$scratch"
    [ "$status" -eq 0 ] || release_fail "tag $tag is not signed by the release key"
}

# release_sign FILE...: FILE.asc, the release key's detached, ASCII-armoured signature of each,
# made by gpg with the key TARNWICK_SIGNING_KEY names, and checked against the public key.
release_sign() {
    local file
    for file in "$@"; do
        rm -f "$file.asc"
        gpg --batch --yes --quiet --local-user "$TARNWICK_SIGNING_KEY" --armor --detach-sign \
            --output "$file.asc" "$file"
        release_gpgv "$file.asc" "$file"
    done
}

# The name of a git checkout: its version at its signed tag, otherwise a snapshot's.
release_name_of_checkout() {
    local git=(git -C "$project_root") date changed tag=v$release_upstream_version
    release_commit=$("${git[@]}" rev-parse HEAD)
    # The identity only names the scratch commit, whose tree is what counts.
    changed=$("${git[@]}" -c user.name=tarnwick -c user.email=tarnwick@invalid stash create)
    if [ -z "$changed" ] && [ "$("${git[@]}" rev-parse -q --verify "$tag^{commit}")" = "$release_commit" ]; then
        release_check_tag "$tag" || return
        release_version=$release_upstream_version
        echo "${0##*/}: release $release_version, the signed tag $tag at $release_commit" >&2
        return
    fi
    date=$(TZ=UTC "${git[@]}" log -1 --format=%cd --date=format-local:%Y%m%d)
    release_version=$release_upstream_version+git$date.${release_commit:0:10}
    [ -z "$changed" ] ||
        release_version=$release_version.changed.$("${git[@]}" rev-parse "$changed^{tree}" | cut -c1-10)
    echo "${0##*/}: snapshot $release_version, not a release (that is a clean checkout at the" \
        "signed tag $tag)" >&2
}

release_throwaway_keys() { # DIR WHO...
    local dir=$1 who
    shift
    export GNUPGHOME=$dir/gnupg
    mkdir -m 700 "$GNUPGHOME"
    for who in "$@"; do
        gpg --batch --quiet --passphrase '' --quick-gen-key "$who <$who@tarnwick.invalid>" \
            ed25519 sign never
    done
    gpg --batch --armor --export "$1@tarnwick.invalid" >"$dir/release-key.asc"
    export TARNWICK_SIGNING_KEY=$1@tarnwick.invalid TARNWICK_RELEASE_PUBLIC_KEY=$dir/release-key.asc
}

# release_project_version TREE: prints project(VERSION) of the sources in TREE.
release_project_version() {
    sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$1/CMakeLists.txt"
}

release_read() {
    local newest epoch
    release_upstream_version=$(release_project_version "$project_root")
    read -r newest release_date < <(cmake -P "$project_root/cmake/ReleaseNotes.cmake")
    [ "$newest" = "$release_upstream_version" ] || release_fail "CHANGELOG.md's newest release is" \
        "$newest, but project() says $release_upstream_version" || return
    if [ -f "$project_root/$release_record" ]; then
        release_version=$(sed -n 's/^version: //p' "$project_root/$release_record")
        release_commit=$(sed -n 's/^commit: //p' "$project_root/$release_record")
        case $release_version in
            "$release_upstream_version" | "$release_upstream_version+git"*) ;;
            *) release_fail "$release_record names $release_version, but project() says" \
                   "$release_upstream_version" || return ;;
        esac
        echo "${0##*/}: $release_version, the unpacked tarball of commit $release_commit" >&2
    elif git -C "$project_root" rev-parse --git-dir >/dev/null 2>&1; then
        release_name_of_checkout || return
    else
        release_fail "$project_root is neither a git checkout nor an unpacked release tarball" \
            "(which holds $release_record): the release's name and commit come from one of them" ||
            return
    fi
    # Every date in the release is the changelog's, whatever the environment brings.
    epoch=$(date -u -d "$release_date" +%s)
    if [ -n "${SOURCE_DATE_EPOCH:-}" ] && [ "$SOURCE_DATE_EPOCH" != "$epoch" ]; then
        echo "${0##*/}: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH from the environment is not the" \
            "release's date; using CHANGELOG.md's $release_date ($epoch)" >&2
    fi
    SOURCE_DATE_EPOCH=$epoch
    export SOURCE_DATE_EPOCH
}

release_check_newest() {
    local project_version newest
    project_version=$(release_project_version "$project_root")
    newest=$(grep -m 1 '^## ' "$project_root/CHANGELOG.md")
    [[ $newest == "## $project_version ("* ]] && return 0
    echo "release: CHANGELOG.md's newest heading is \"$newest\", not the release of version" \
        "$project_version that project() makes: give it its heading \"## $project_version" \
        "(YYYY-MM-DD)\" above the others" >&2
    # Work under way on main is made into snapshots, named so, with its heading left as it is.
    [[ ${release_version:-} == *+git* ]] || return 1
    echo "release: a snapshot ($release_version), so it goes on" >&2
}

release_source_tarball() {
    local dir=$1 name=tarnwick-$release_version tree=$project_root stage="" status=0 prune=()
    local pattern
    mkdir -p "$dir"
    source_tarball=$dir/$name.tar.xz
    if [ ! -f "$project_root/$release_record" ]; then
        # The checkout's files as they are on disk (uncommitted changes too: the name says so).
        stage=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-tarball.XXXXXX")
        tree=$stage/tree
        mkdir "$tree"
        git -C "$project_root" ls-files -z | tar -C "$project_root" --null --files-from=- -c |
            tar -C "$tree" -x
        printf 'version: %s\ncommit: %s\n' "$release_version" "$release_commit" \
            >"$tree/$release_record"
    fi
    for pattern in "${release_not_sources[@]}"; do
        prune+=(-path "$pattern" -prune -o)
    done
    # Sorted by name, owned by root, dated by the release; the modes are 0644 and 0755 (for what
    # is executable) whatever the umask the files were made with.
    (cd "$tree" && find . "${prune[@]}" ! -type d -printf '%P\0') | LC_ALL=C sort -z |
        tar -C "$tree" --create --format=gnu --owner=0 --group=0 --numeric-owner \
            --mtime="@$SOURCE_DATE_EPOCH" --mode=u+rw,go=rX --transform="s|^|$name/|" \
            --no-recursion --null --files-from=- |
        xz -9 --threads=1 >"$source_tarball.partial" || status=$?
    [ -z "$stage" ] || rm -rf "$stage"
    if [ "$status" -ne 0 ]; then
        rm -f "$source_tarball.partial"
        release_fail "making $source_tarball failed"
        return
    fi
    mv "$source_tarball.partial" "$source_tarball"
}

# release_source_package TARBALL STAGE: the source package of the unpacked TARBALL in STAGE;
# sets source_package (its .dsc) and source_tree (the unpacked tree, debian/ made).
release_source_package() {
    local tarball=$1 stage=$2 version
    # The debian/ folder that is made here goes into the .debian.tar.xz with its modes, which
    # are then those of a Debian build machine whatever the caller's umask.
    umask 022
    tar -C "$stage" -xJf "$tarball"
    source_tree=$stage/$(basename "$tarball" .tar.xz)
    cmake -P "$source_tree/packaging/debian-source.cmake"
    version=$(cd "$source_tree" && dpkg-parsechangelog -S Version)
    # The orig tarball is the release tarball itself, byte for byte.
    cp "$tarball" "$stage/tarnwick_${version%-*}.orig.tar.xz"
    (cd "$stage" && env -u SOURCE_DATE_EPOCH dpkg-source --build "$source_tree") >&2
    source_package=$stage/tarnwick_$version.dsc
}

# release_source_package_files DSC: prints the .dsc and the files it names, one a line.
release_source_package_files() {
    echo "$1"
    sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$1" | sed "s|^|$(dirname "$1")/|"
}

release_debian_package() {
    local tarball=$1 dir=$2 stage=$3 arch version files
    arch=$(dpkg-architecture -qDEB_HOST_ARCH)
    release_source_package "$tarball" "$stage"
    if ! (cd "$source_tree" && dpkg-checkbuilddeps); then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
            build-dep -y -qq --no-install-recommends "$source_tree"
    fi
    # Dated by its own changelog, as a distribution's build machine dates it.
    (cd "$source_tree" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage --build=binary --no-sign \
        --jobs-try="$(nproc)")
    mkdir -p "$dir"
    version=$(sed -n 's/^Version: //p' "$source_package")
    mapfile -t files < <(release_source_package_files "$source_package")
    cp "${files[@]}" "$stage/tarnwick_${version}_$arch.buildinfo" \
        "$stage/tarnwick_${version}_$arch.deb" "$stage/tarnwick-dbgsym_${version}_$arch.deb" "$dir/"
    debian_package=$dir/tarnwick_${version}_$arch.deb
}
