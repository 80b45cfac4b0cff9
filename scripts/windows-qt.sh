# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Qt for Windows: Debian's qtbase source, fetched through a private apt configuration and built
# with mingw-w64 into a cache outside the clone, so a second run reuses it.
# Sourced by scripts/windows after common.sh.
# shellcheck shell=bash disable=SC2154 # project_root and the Qt paths come from the sourcing script

# The host's Qt tools (moc, uic, rcc) run in the cross build, so the Windows Qt is the same release.
qt_source_package=qt6-base
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
windows_toolchain=$project_root/cmake/mingw-w64-x86_64.cmake

# A static Qt with only what tarnwick uses. Debian's repacked source has no Wintab, hence no
# tablet events; Direct2D stays, because the font database without it does not link.
qt_configure_options=(
    -xplatform win32-g++ -qt-host-path /usr
    -static -static-runtime -release
    -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
)
qt_cmake_options=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

windows_cache=${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/windows}
# Debian's source package files as downloaded: built from, and shipped in the companion.
qt_source_files=$windows_cache/$qt_source_package-$qt_source_version-source

# The configure line as run (with the install prefix left as a placeholder), which names the
# cache entry and goes into the source companion.
qt_configure_line() {
    printf '%s\n' "./configure -prefix PREFIX ${qt_configure_options[*]} -- ${qt_cmake_options[*]}" |
        sed "s|$project_root/|tarnwick/|g"
}

# The cache entry for this Qt release, configure line and toolchain file.
qt_cache_key() {
    { echo "$qt_source_package $qt_source_version"; qt_configure_line; cat "$windows_toolchain"; } |
        sha256sum | cut -c1-16
}

# Writes, into DIR, deb-src entries for the archives and suites that the machine's own apt
# sources name, and an apt.conf that uses only them, with lists and downloads kept in DIR.
write_private_apt_config() {
    local dir=$1
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/archives/partial" "$dir/preferences.d"
    : >"$dir/sources.list"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$dir/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # Each deb822 stanza again, as a source stanza; comments and other fields as they are.
        sed 's/^Types:.*/Types: deb-src/' "$file" >"$dir/sources.list.d/$(basename "$file")"
    done
    cat >"$dir/apt.conf" <<CONF
Dir::Etc::sourcelist "$dir/sources.list";
Dir::Etc::sourceparts "$dir/sources.list.d";
Dir::Etc::preferencesparts "$dir/preferences.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir";
Dir::Cache::archives "$dir/archives";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF
    # apt's download user cannot enter a private folder; as root, download as root instead.
    [ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$dir/apt.conf"
}

# Downloads Debian's qtbase source package files (.dsc and tarballs) into DIR, once.
fetch_qt_source() {
    local dir=$1
    if ls "$dir"/*.dsc >/dev/null 2>&1; then return 0; fi
    local apt_dir
    apt_dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-apt.XXXXXX")
    write_private_apt_config "$apt_dir"
    echo "== fetching $qt_source_package $qt_source_version with a private apt configuration"
    APT_CONFIG=$apt_dir/apt.conf apt-get update -qq
    mkdir -p "$dir.partial"
    (cd "$dir.partial" &&
        APT_CONFIG=$apt_dir/apt.conf apt-get source -qq --download-only \
            "$qt_source_package=$qt_source_version")
    rm -rf "$apt_dir" "$dir"
    mv "$dir.partial" "$dir"
}

# Builds qtbase for Windows unless the cache has it; sets windows_qt_prefix.
ensure_windows_qt() {
    local entry
    entry=$windows_cache/qt-$qt_source_version-$(qt_cache_key)
    windows_qt_prefix=$entry/install
    if [ -f "$entry/complete" ]; then
        echo "== Qt for Windows from the cache: $entry"
        return 0
    fi
    fetch_qt_source "$qt_source_files"

    echo "== building qtbase $qt_source_version for Windows (once; cached in $entry)"
    rm -rf "$entry"
    local work=$entry/work
    mkdir -p "$work/build"
    qt_configure_line >"$entry/configure-line"
    # apt checked the .dsc against the archive's signed index when it downloaded it; unpacking
    # checks the tarballs against the .dsc's checksums (the uploader's own signature needs
    # debian-keyring, which is not installed, and is only warned about).
    dpkg-source -x "$qt_source_files"/*.dsc "$work/source" >"$entry/unpack.log" 2>&1
    (cd "$work/build" &&
        "$work/source/configure" -prefix "$windows_qt_prefix" "${qt_configure_options[@]}" \
            -- "${qt_cmake_options[@]}" >"$entry/configure.log" 2>&1) ||
        { tail -n 60 "$entry/configure.log" >&2; return 1; }
    cmake --build "$work/build" --parallel >"$entry/build.log" 2>&1 ||
        { tail -n 60 "$entry/build.log" >&2; return 1; }
    cmake --install "$work/build" >"$entry/install.log" 2>&1
    rm -rf "$work"
    touch "$entry/complete"
}

# Builds GoogleTest for Windows from Debian's /usr/src/googletest unless the cache has it;
# sets windows_gtest_prefix.
ensure_windows_gtest() {
    local version key
    version=$(dpkg-query -W -f='${Version}' googletest)
    key=$(sha256sum <"$windows_toolchain" | cut -c1-16)
    local entry=$windows_cache/googletest-$version-$key
    windows_gtest_prefix=$entry/install
    [ -f "$entry/complete" ] && return 0
    echo "== building GoogleTest $version for Windows"
    rm -rf "$entry"
    if ! {
        cmake -S /usr/src/googletest -B "$entry/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DBUILD_GMOCK=OFF \
            -DCMAKE_INSTALL_PREFIX="$windows_gtest_prefix" &&
            cmake --build "$entry/build" --parallel && cmake --install "$entry/build"
    } >"$entry.log" 2>&1; then
        tail -n 40 "$entry.log" >&2
        return 1
    fi
    rm -rf "$entry/build"
    mv "$entry.log" "$entry/build.log"
    touch "$entry/complete"
}
