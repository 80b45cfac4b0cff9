# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The Windows release: the zip a user runs tarnwick from, and beside it the companion that
# conveying a static Qt asks for (Qt's source as downloaded with its configure line, tarnwick's
# source so the program can be relinked, and the licences). Sourced by scripts/windows after
# windows_qt.sh.
# shellcheck shell=bash disable=SC2154 # project_root and the Qt paths come from the sourcing script

# The release time, for every entry of the zips (SOURCE_DATE_EPOCH when set, as a release sets
# it; otherwise the last commit's time, or in an unpacked source without git, the time that
# git archive gave its files).
set_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$project_root" log -1 --format=%ct 2>/dev/null) ||
            SOURCE_DATE_EPOCH=$(stat -c %Y "$project_root/CMakeLists.txt")
    fi
    export SOURCE_DATE_EPOCH
}

# The release's name: the one scripts/release gives (TARNWICK_RELEASE_VERSION, a snapshot's
# name where the tree is not a release), the one an unpacked release tarball records, or else the
# version that the build folder BUILD_DIR was configured with. The exe's version record keeps
# the project's version whatever the name.
set_release_names() {
    if [ -n "${TARNWICK_RELEASE_VERSION:-}" ]; then
        tarnwick_version=$TARNWICK_RELEASE_VERSION
    elif [ -f "$project_root/$release_record" ]; then
        tarnwick_version=$(sed -n 's/^version: //p' "$project_root/$release_record")
    else
        tarnwick_version=$(cat "$1/tarnwick-version.txt")
    fi
    tarnwick_release=tarnwick-$tarnwick_version
    windows_release_name=$tarnwick_release-windows-x86_64
}

# The Qt release tarnwick.exe was linked with, as that Qt's CMake package gives it.
windows_qt_version() {
    sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
        "$windows_qt_prefix/lib/cmake/Qt6/Qt6ConfigVersionImpl.cmake"
}

# Which of the packages in Qt's record of its build (its SBOM) tarnwick.exe links, each with a
# symbol that shows it: the one record that the zip's notices of Qt are written from.
qt_parts_record=$project_root/packaging/windows/qt-parts.txt

# Writes, into DIR, the licences that go with the binary: tarnwick's; Qt's, for the parts of it
# that tarnwick.exe links (the licence of each module, plug-in and bundled part, and the licence
# files of their attributions, as Qt's SBOM names them); and the MinGW runtime's.
write_windows_licences() {
    local dir=$1
    mkdir -p "$dir/qt" "$dir/mingw-w64"
    cp "$project_root/LICENSE" "$dir/tarnwick-LICENSE.txt"
    "$project_root/scripts/qt_notices.py" copy "$qt_parts_record" "$windows_qt_sbom" \
        "$qt_source_files"/*.orig.tar.* "$dir/qt"
    tar -xJOf "$qt_source_files"/*.debian.tar.xz debian/copyright >"$dir/qt/debian-copyright.txt"
    # winpthreads and the CRT start-up code come from mingw-w64; libstdc++ and libgcc from GCC.
    cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$dir/mingw-w64/mingw-w64-copyright.txt"
    cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
        "$dir/mingw-w64/gcc-runtime-copyright.txt"
}

# tarnwick's source as built, into DIR: the release's own source tarball,
# tarnwick-NAME.tar.xz, made by release_source_tarball as scripts/release makes it (the
# checkout's files, with their uncommitted changes, or the unpacked release tarball's files).
write_tarnwick_source() {
    # shellcheck disable=SC2034 # read by release_source_tarball
    release_version=$tarnwick_version
    if [ ! -f "$project_root/$release_record" ]; then
        # shellcheck disable=SC2034 # read by release_source_tarball
        release_commit=${TARNWICK_RELEASE_COMMIT:-$(git -C "$project_root" rev-parse HEAD)}
    fi
    release_source_tarball "$1"
}

# What the zip was built with, into FILE: every Debian package installed where it was built, at
# its version, in the form of a .buildinfo's Installed-Build-Depends, so that a rebuild can start
# from the same packages and a changed toolchain shows.
write_windows_build_record() {
    {
        echo "Installed-Build-Depends:"
        dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} (= ${Version}),\n' |
            awk '$1 == "ii" { $1 = ""; print }' | LC_ALL=C sort | sed '$ s/,$//'
    } >"$1"
}

# Writes a text for Windows: TEXT's lines with CR LF ends, as Notepad before Windows 10 1809
# needs them.
write_windows_text() { sed 's/\r*$/\r/' >"$1"; }

# Packs the folder DIR into ZIP in a fixed order, every entry with the release time and fixed
# modes, so that the same build gives the same archive whatever the clock, time zone or umask.
pack_zip() {
    local dir=$1 zip=$2
    # Modes fixed: 0755 for folders and scripts, 0644 for the rest.
    find "$dir" -type d -exec chmod 0755 {} + -o -type f -name '*.sh' -exec chmod 0755 {} + \
        -o -type f -exec chmod 0644 {} +
    find "$dir" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    # zip writes local times: in UTC, every machine writes the same ones.
    (cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort |
        TZ=UTC zip -X -q -9 "$zip" -@)
}

# Qt's source package as downloaded: its .dsc and the tarballs it names, one path a line, and
# nothing else of the folder (which may hold the tree that dpkg-source -x unpacked there).
qt_source_package_files() {
    local dsc
    dsc=$(echo "$qt_source_files"/*.dsc)
    echo "$dsc"
    sed -n '/^Files:/,/^[^ ]/ s|^ [0-9a-f]* [0-9]* |'"$qt_source_files"'/|p' "$dsc"
}

# write_windows_exe UNSIGNED EXE STAGE: the zip's exe. Signed (authenticode.sh), with its
# signature also written alone into windows_signature, when a certificate is given; with the
# published signature TARNWICK_AUTHENTICODE_SIGNATURE attached, as a rebuild of a signed release
# gets the published bytes; otherwise unsigned, and no signature is written.
write_windows_exe() {
    local unsigned=$1 exe=$2 stage=$3
    if [ -n "${TARNWICK_AUTHENTICODE_SIGNATURE:-}" ]; then
        echo "== tarnwick.exe with the signature $TARNWICK_AUTHENTICODE_SIGNATURE attached"
        # Copied first: it may be the very file that dist/ is to hold.
        cp "$TARNWICK_AUTHENTICODE_SIGNATURE" "$stage/signature.p7s"
        authenticode_attach "$stage/signature.p7s" "$unsigned" "$exe"
        cp "$stage/signature.p7s" "$windows_signature"
    elif [ -n "${TARNWICK_AUTHENTICODE_CERT:-}" ]; then
        echo "== tarnwick.exe signed with $TARNWICK_AUTHENTICODE_CERT"
        authenticode_sign "$unsigned" "$exe" "$windows_signature"
    else
        mv "$unsigned" "$exe"
    fi
}

# write_windows_release CROSS_BUILD_DIR DIST_DIR: sets windows_zip, windows_companion and
# windows_signature (written only where the exe is signed), and writes the zip's bill of
# materials beside it.
write_windows_release() {
    local cross=$1 dist=$2 stage qt_version
    set_release_names "$cross"
    qt_version=$(windows_qt_version)
    windows_qt_sbom=$windows_qt_prefix/sbom/qtbase-$qt_version.spdx
    windows_zip=$dist/$windows_release_name.zip
    windows_companion=$dist/$windows_release_name-source.zip
    windows_signature=$dist/$windows_release_name.exe.p7s
    stage=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-release.XXXXXX")
    # Each zip unpacks into one folder.
    local top=$stage/zip/$tarnwick_release companion=$stage/companion/$windows_release_name-source
    mkdir -p "$dist" "$top" "$companion/qt6-base"
    rm -f "$windows_zip" "$windows_companion"
    [ -n "${TARNWICK_AUTHENTICODE_SIGNATURE:-}" ] || rm -f "$windows_signature"

    x86_64-w64-mingw32-strip -o "$stage/tarnwick.exe" "$cross/tarnwick.exe"
    write_windows_exe "$stage/tarnwick.exe" "$top/tarnwick.exe" "$stage"
    write_windows_licences "$top/licences"
    sed -e "s/@VERSION@/$tarnwick_version/g" -e "s/@QT_VERSION@/$qt_version/g" \
        -e "s/@QT_SOURCE_VERSION@/$qt_source_version/g" \
        -e "s/@COMPANION@/$windows_release_name-source.zip/g" \
        "$project_root/packaging/windows/README.txt" | write_windows_text "$top/README.txt"

    cp -r "$top/licences" "$companion/licences"
    qt_source_package_files | xargs -d '\n' cp -t "$companion/qt6-base/"
    # Paths into tarnwick's source start at $COMPANION, the folder the companion unpacks into.
    qt_configure_line "\$COMPANION/$tarnwick_release" >"$companion/qt6-base/configure-line.txt"
    write_windows_build_record "$companion/build-packages.txt"
    write_tarnwick_source "$companion"
    sed -e "s/@VERSION@/$tarnwick_version/g" -e "s/@SOURCE_DATE_EPOCH@/$SOURCE_DATE_EPOCH/g" \
        "$project_root/packaging/windows/relink.sh" >"$companion/relink.sh"
    sed -e "s/@VERSION@/$tarnwick_version/g" -e "s/@QT_VERSION@/$qt_version/g" \
        -e "s/@QT_SOURCE_VERSION@/$qt_source_version/g" \
        -e "s/@SOURCE_DATE_EPOCH@/$SOURCE_DATE_EPOCH/g" \
        -e "s/@PACKAGES@/$(printf '%s\n' "${build_packages[@]}" "${test_packages[@]}" \
            "${windows_packages[@]}" | awk '!seen[$0]++' | paste -sd ' ')/" \
        "$project_root/packaging/windows/relinking.txt" | fold -s -w 96 | sed 's/ *$//' \
        >"$companion/README.txt"

    pack_zip "$stage/zip" "$windows_zip"
    pack_zip "$stage/companion" "$windows_companion"
    # Its Qt parts from the same record as its licence notices, its toolchain's versions from the
    # companion's build record.
    release_bill_of_materials zip "$windows_zip" "$tarnwick_version" "$qt_parts_record" \
        "$windows_qt_sbom" "$qt_source_version" \
        "$project_root/packaging/windows/toolchain-parts.txt" "$companion/build-packages.txt"
    rm -rf "$stage"
}
