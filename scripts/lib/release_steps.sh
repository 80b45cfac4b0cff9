# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The release as others rebuild it: its version and date (CHANGELOG.md's newest entry), the
# source tarball, and the Debian package built from an unpacked source tree. Every time stamp is
# the release's (SOURCE_DATE_EPOCH), and nothing depends on the builder's folder, umask, locale
# or time zone, so the same sources give the same files. Sourced after scripts/lib/common.sh.
#
#   release_read                   sets release_version, release_date and (unless it is set)
#                                  exports SOURCE_DATE_EPOCH, the release date at 00:00 UTC
#   release_check_newest           fails unless CHANGELOG.md's newest heading is the release
#                                  of project(VERSION), dated: no "## Unreleased" above it
#                                  (TARNWICK_RELEASE_REHEARSAL=1 lets a rehearsal go on)
#   release_source_tarball DIR     writes DIR/tarnwick-VERSION.tar.xz, what `git ls-files`
#                                  holds under tarnwick-VERSION/; sets source_tarball
#   release_debian_package TREE DIR  builds the .deb (and its -dbgsym) in TREE, an unpacked
#                                  source tree, with dpkg-buildpackage; copies them into DIR
#                                  and sets debian_package
# shellcheck shell=bash disable=SC2154,SC2034 # project_root comes from common.sh; the callers
# read source_tarball and debian_package

release_read() {
    read -r release_version release_date < <(cmake -P "$project_root/cmake/ReleaseNotes.cmake")
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(date -u -d "$release_date" +%s)
        export SOURCE_DATE_EPOCH
    fi
}

release_check_newest() {
    local project_version newest
    project_version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' "$project_root/CMakeLists.txt")
    newest=$(grep -m 1 '^## ' "$project_root/CHANGELOG.md")
    [[ $newest == "## $project_version ("* ]] && return 0
    echo "release: CHANGELOG.md's newest heading is \"$newest\", not the release of version" \
        "$project_version that project() makes: give it its heading \"## $project_version" \
        "(YYYY-MM-DD)\" above the others" >&2
    [ "${TARNWICK_RELEASE_REHEARSAL:-}" = 1 ] || return 1
    echo "release: a rehearsal (TARNWICK_RELEASE_REHEARSAL=1), so it goes on" >&2
}

release_source_tarball() {
    local dir=$1 name=tarnwick-$release_version
    mkdir -p "$dir"
    source_tarball=$dir/$name.tar.xz
    # Sorted by name, owned by root, dated by the release; the modes are 0644 and 0755 (for what
    # git marks executable) whatever the umask the checkout was made with.
    git -C "$project_root" ls-files -z | LC_ALL=C sort -z |
        tar -C "$project_root" --create --format=gnu --owner=0 --group=0 --numeric-owner \
            --mtime="@$SOURCE_DATE_EPOCH" --mode=u+rw,go=rX --transform="s|^|$name/|" \
            --no-recursion --null --files-from=- |
        xz -9 --threads=1 >"$source_tarball.partial"
    mv "$source_tarball.partial" "$source_tarball"
}

release_debian_package() {
    local tree=$1 dir=$2 arch
    arch=$(dpkg-architecture -qDEB_HOST_ARCH)
    cmake -P "$tree/packaging/debian-source.cmake"
    if ! (cd "$tree" && dpkg-checkbuilddeps); then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 \
            build-dep -y -qq --no-install-recommends "$tree"
    fi
    (cd "$tree" && dpkg-buildpackage --build=binary --no-sign --jobs-try="$(nproc)")
    mkdir -p "$dir"
    cp "$tree/../tarnwick_${release_version}_$arch.deb" \
        "$tree/../tarnwick-dbgsym_${release_version}_$arch.deb" "$dir/"
    debian_package=$dir/tarnwick_${release_version}_$arch.deb
}
