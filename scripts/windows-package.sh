# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The Windows release: the zip a user runs tarnwick from, and beside it the companion that
# conveying a static Qt asks for (Qt's source as downloaded with its configure line, tarnwick's
# source so the program can be relinked, and the licences). Sourced by scripts/windows after
# windows-qt.sh.
# shellcheck shell=bash disable=SC2154 # project_root and the Qt paths come from the sourcing script

tarnwick_release=tarnwick-1.00
windows_release_name=$tarnwick_release-windows-x86_64

# Writes, into DIR, the licences that go with the binary: tarnwick's, Qt's (LGPL-3 with the
# GPL-3 it builds on, and the notices of the code Qt bundles), and the MinGW runtime's.
write_windows_licences() {
    local dir=$1 scratch
    mkdir -p "$dir/qt" "$dir/mingw-w64"
    cp "$project_root/LICENSE" "$dir/tarnwick-LICENSE.txt"
    cp /usr/share/common-licenses/LGPL-3 "$dir/qt/LGPL-3.txt"
    cp /usr/share/common-licenses/GPL-3 "$dir/qt/GPL-3.txt"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-notices.XXXXXX")
    tar -xJf "$qt_source_files"/*.orig.tar.xz -C "$scratch" --strip-components=1 --wildcards \
        '*/LICENSES/*' '*/src/3rdparty/*/qt_attribution.json' '*/src/3rdparty/*/LICEN[CS]E*' \
        '*/src/3rdparty/*/COPYING*'
    cp -r "$scratch/LICENSES" "$dir/qt/LICENSES"
    (cd "$scratch/src" && find 3rdparty -maxdepth 2 -type f -print0 |
        xargs -0 cp --parents -t "$dir/qt")
    tar -xJf "$qt_source_files"/*.debian.tar.xz -C "$scratch" debian/copyright
    cp "$scratch/debian/copyright" "$dir/qt/debian-copyright.txt"
    rm -rf "$scratch"
    # winpthreads and the CRT start-up code come from mingw-w64; libstdc++ and libgcc from GCC.
    cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$dir/mingw-w64/mingw-w64-copyright.txt"
    cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
        "$dir/mingw-w64/gcc-runtime-copyright.txt"
}

# tarnwick's source as built: the checkout with its uncommitted changes, or the tree itself.
write_tarnwick_source() {
    local archive=$1 tree
    if git -C "$project_root" rev-parse --git-dir >/dev/null 2>&1; then
        tree=$(git -C "$project_root" stash create)
        git -C "$project_root" archive --format=tar.gz --prefix="$tarnwick_release/" \
            -o "$archive" "${tree:-HEAD}"
    else
        tar -czf "$archive" -C "$(dirname "$project_root")" \
            --exclude='./build*' --exclude=./dist \
            --transform="s|^$(basename "$project_root")|$tarnwick_release|" \
            "$(basename "$project_root")"
    fi
}

# write_windows_release TARNWICK_EXE DIST_DIR: sets windows_zip and windows_companion.
write_windows_release() {
    local exe=$1 dist=$2 stage
    windows_zip=$dist/$windows_release_name.zip
    windows_companion=$dist/$windows_release_name-source.zip
    stage=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-release.XXXXXX")
    mkdir -p "$dist" "$stage/zip" "$stage/companion/qt6-base"
    rm -f "$windows_zip" "$windows_companion"

    x86_64-w64-mingw32-strip -o "$stage/zip/tarnwick.exe" "$exe"
    write_windows_licences "$stage/zip/licences"
    sed "s/@COMPANION@/$windows_release_name-source.zip/" \
        "$project_root/docs/windows-zip-readme.txt" >"$stage/zip/README.txt"

    cp -r "$stage/zip/licences" "$stage/companion/licences"
    cp "$qt_source_files"/* "$stage/companion/qt6-base/"
    cp "$windows_qt_prefix/../configure-line" "$stage/companion/qt6-base/configure-line.txt" \
        2>/dev/null || qt_configure_line >"$stage/companion/qt6-base/configure-line.txt"
    write_tarnwick_source "$stage/companion/$tarnwick_release-source.tar.gz"
    cp "$project_root/docs/windows-relinking.txt" "$stage/companion/README.txt"

    # Fixed times and order, so the same build gives the same archives.
    find "$stage" -exec touch -h -d '2026-01-01 00:00:00Z' {} +
    (cd "$stage/zip" && find . -type f | LC_ALL=C sort | zip -X -q -9 "$windows_zip" -@)
    (cd "$stage/companion" && find . -type f | LC_ALL=C sort | zip -X -q -9 "$windows_companion" -@)
    rm -rf "$stage"
}
