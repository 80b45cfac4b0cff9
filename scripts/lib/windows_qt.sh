# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Qt for Windows: Debian's qtbase source, fetched through a private apt configuration and built
# with mingw-w64 into a cache outside the clone, so a second run reuses it.
# Sourced by scripts/windows after common.sh.
# shellcheck shell=bash disable=SC2154 # project_root and the Qt paths come from the sourcing script

qt_source_package=qt6-base
windows_toolchain=$project_root/cmake/mingw-w64-x86_64.cmake

# The host's Qt tools (moc, uic, rcc, syncqt) run in the cross build, so the Windows Qt is the
# same release as the installed qt6-base-dev-tools. Asked only once that package is installed.
set_qt_source_version() {
    qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
    # Debian's source package files as downloaded: built from, and shipped in the companion.
    qt_source_files=$windows_cache/$qt_source_package-$qt_source_version-source
}

# Where Qt is configured to live. A static Qt compiles its prefix into every program
# (qt_prfxpath, where QLibraryInfo looks for plug-ins): a fixed path, the same on every machine,
# which no Windows system has, instead of the builder's cache folder. It is installed under
# DESTDIR in the cache; Qt's CMake packages find themselves from where they are.
qt_neutral_prefix=/usr/x86_64-w64-mingw32/tarnwick-qt

# A static Qt with only what tarnwick uses. Debian's repacked source has no Wintab, hence no
# tablet events; Direct2D stays, because the font database without it does not link, but not
# its 1.1 API, which only the second Windows platform plug-in (qdirect2d, as large as qwindows)
# needs; no JPEG (the program reads no images: its icons are raw pixels). A unity build (Qt
# compiles its sources 32 to a unit, all but QtGui's, which it keeps apart on Windows): the
# build is most of the Windows route's processor time.
# What else the line relies on, as qtbase 6.8 has it:
#  -sbom         installs sbom/qtbase-<version>.spdx, the SPDX record of what was built in and
#                under which licences, from which the zip's notices are made.
#  hardening     Qt compiles with -fstack-protector-strong, -fstack-clash-protection and
#                -fcf-protection=full by default (features stack_protector,
#                stack_clash_protection, intelcet): kept. (Its relro_now_linker is off: PE has no
#                RELRO.)
#  styles        the Windows style plug-in (qmodernwindowsstyle) has windows11, which Qt picks on
#                Windows 11; a static tarnwick links it with qwindows (see the windows preset).
#  font engine   the Windows platform draws through the DirectWrite font database unless told
#                otherwise (its nodirectwrite option): left so, so the zip draws as Qt does on
#                Windows.
qt_configure_options=(
    -xplatform win32-g++ -qt-host-path /usr
    -static -static-runtime -release
    -nomake examples -nomake tests
    -no-opengl -no-feature-vulkan -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-tabletevent -no-feature-direct2d1_1 -no-libjpeg
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -sbom -unity-build
)
qt_cmake_options=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

windows_cache=${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/windows}

# qt_configure_line TOP: the configure line as run, which goes into the cache key and the source
# companion; paths into tarnwick's source are written from its top folder, named TOP.
qt_configure_line() {
    printf '%s\n' "./configure -prefix $qt_neutral_prefix ${qt_configure_options[*]} -- ${qt_cmake_options[*]}" |
        sed "s|$project_root/|$1/|g"
}

# The cache entry for this Qt source (its .dsc, which holds the tarballs' checksums), configure
# line and toolchain file (its commands; a changed comment builds no new Qt): a build from the
# companion finds the entry only when its Qt source and configure line are the ones the entry
# was built from.
qt_cache_key() {
    { cat "$qt_source_files"/*.dsc; qt_configure_line tarnwick
      grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$windows_toolchain"; } |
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

# Takes Qt's source files (.dsc and tarballs) from DIR, the companion's qt6-base/, when it is
# given, and otherwise downloads them once. The host tools must be of the source's Qt release.
use_qt_source() {
    local dir=$1 version
    if [ -z "$dir" ]; then
        fetch_qt_source "$qt_source_files"
        return
    fi
    version=$(sed -n 's/^Version: //p' "$dir"/*.dsc)
    if [ "${version%-*}" != "${qt_source_version%-*}" ]; then
        echo "scripts/windows: the Qt source in $dir is $version; the Qt host tools" \
            "(qt6-base-dev-tools) must be of the same release, and are $qt_source_version" >&2
        return 1
    fi
    qt_source_version=$version
    qt_source_files=$(realpath "$dir")
    echo "== Qt's source from $qt_source_files"
}

# One user of the cache at a time: another run of scripts/windows (CI's release, while Qt is built
# in the background) waits until the first has fetched and built what it needs, then takes it.
lock_windows_cache() {
    mkdir -p "$windows_cache"
    exec {windows_cache_lock}>"$windows_cache/.lock"
    if ! flock --nonblock "$windows_cache_lock"; then
        echo "== waiting for another scripts/windows to finish with $windows_cache"
        flock "$windows_cache_lock"
    fi
}

# Builds qtbase for Windows from the source files in qt_source_files unless the cache has
# it; sets windows_qt_prefix.
ensure_windows_qt() {
    local entry
    entry=$windows_cache/qt-$qt_source_version-$(qt_cache_key)
    # shellcheck disable=SC2034 # for scripts/windows
    windows_qt_prefix=$entry/install$qt_neutral_prefix
    if [ -f "$entry/complete" ]; then
        echo "== Qt for Windows from the cache: $entry"
        return 0
    fi

    echo "== building qtbase $qt_source_version for Windows (once; cached in $entry)"
    rm -rf "$entry"
    local work=$entry/work
    mkdir -p "$work/build"
    qt_configure_line tarnwick >"$entry/configure-line"
    # apt checked the .dsc against the archive's signed index when it downloaded it; unpacking
    # checks the tarballs against the .dsc's checksums (the uploader's own signature needs
    # debian-keyring, which is not installed, and is only warned about).
    dpkg-source -x "$qt_source_files"/*.dsc "$work/source" >"$entry/unpack.log" 2>&1
    (cd "$work/build" &&
        "$work/source/configure" -prefix "$qt_neutral_prefix" "${qt_configure_options[@]}" \
            -- "${qt_cmake_options[@]}" >"$entry/configure.log" 2>&1) ||
        { tail -n 60 "$entry/configure.log" >&2; return 1; }
    cmake --build "$work/build" --parallel >"$entry/build.log" 2>&1 ||
        { tail -n 60 "$entry/build.log" >&2; return 1; }
    DESTDIR=$entry/install cmake --install "$work/build" >"$entry/install.log" 2>&1 ||
        { tail -n 60 "$entry/install.log" >&2; return 1; }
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
