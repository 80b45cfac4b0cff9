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
# compiles its sources 32 to a unit; with the patches gui-unity-build and harfbuzz-unity-build
# also QtGui's, which it keeps apart on Windows, and the bundled HarfBuzz's, whose subsetter is
# not compiled): the build is most of the Windows route's processor time. Precompiled headers
# stay for QtCore, QtGui and QtWidgets, whose units would take longer without them (-no-pch)
# than making them takes, but not for what compiles in a few units (the patch
# no-pch-for-small-targets). The patch no-unlinked-windows-parts leaves out what no Windows
# program links: the minimal platform plug-in, the device discovery and frame buffer support.
# Optimised for size (-Os): a window that waits for its user has no loop where -O2's speed
# would show, and is smaller for it.
# Two patches (double-conversion-ascii-lower, widget-dump-without-streams) keep the C++
# library's locales and string streams out, which the program would otherwise carry whole.
# What else the line relies on, as qtbase 6.8 has it:
#  -sbom         installs sbom/qtbase-<version>.spdx, the SPDX record of what was built in and
#                under which licences, from which the zip's notices are made.
#  gc_binaries   on in a static Qt: QtCore, and all that links it, is compiled with a section
#                per function and datum, and a program that links it with --gc-sections,
#                which for Windows leaves out unreferenced data but no code (GNU ld keeps every
#                function's unwind entry, and with it the function: what no code reaches is
#                left out by the switches and patches above). The toolchain file does the same for
#                the third-party code that Qt bundles (HarfBuzz, zlib, PCRE2).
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
    -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -sbom -unity-build -optimize-size
)
# What else the window does not use. Off: the dialogs, the wizard, the MDI area, the calendar
# and date fields, the table, tree and list widgets, the main window's docks, status and menu
# bars, splitters and the other widgets that no window here shows, with what only they need
# (the file system model, the MIME database); documents (PDF, ODF, Markdown), movies, the tray
# icon, the session manager, processes, shared memory, command lines, XML; QLibrary, so that
# no plug-in folder is searched (the plug-ins are linked in); the Fusion style (Qt picks its
# Windows styles there); FreeType, whose font engine Windows uses only when asked (the
# DirectWrite one draws); the GIF and ICO image plug-ins, the PPM and XBM image
# formats, text and heuristic masks in images; and QRhi's Direct3D back ends (the patch
# no-direct3d-rhi), which only windows that render through QRhi use. Also off, which Qt's
# Windows styles named unguarded until the patch windows-styles-feature-guards: the item views
# (list, tree and table) with the combo box and completer, the text edit, the graphics view,
# the message and input dialogs with their button box, the spin box, the command link button,
# the tab bar and tab widget, the tool bar and the main window, style sheets. Kept, though no
# test shows them: accessibility (UI Automation), the clipboard, the fields' context menu with
# its shortcuts, undo, drag and drop of text, input methods; and the graphics effects, with
# which the Windows 11 style shadows that menu (the patch graphics-effect-without-graphics-view
# lets them go without the graphics view).
qt_trim_options=(
    -no-feature-colordialog -no-feature-fontdialog -no-feature-filedialog
    -no-feature-errormessage -no-feature-progressdialog -no-feature-wizard
    -no-feature-mdiarea -no-feature-calendarwidget -no-feature-datetimeedit
    -no-feature-tablewidget -no-feature-treewidget -no-feature-listwidget
    -no-feature-columnview -no-feature-datawidgetmapper -no-feature-undoview
    -no-feature-fontcombobox -no-feature-textbrowser -no-feature-syntaxhighlighter
    -no-feature-splashscreen -no-feature-lcdnumber -no-feature-dial -no-feature-toolbox
    -no-feature-dockwidget -no-feature-statusbar -no-feature-menubar -no-feature-splitter
    -no-feature-sizegrip
    -no-feature-keysequenceedit -no-feature-scroller -no-feature-fscompleter
    -no-feature-filesystemmodel -no-feature-mimetype
    -no-feature-pdf -no-feature-textodfwriter -no-feature-textmarkdownreader
    -no-feature-textmarkdownwriter -no-feature-movie -no-feature-systemtrayicon
    -no-feature-sessionmanager -no-feature-process -no-feature-sharedmemory
    -no-feature-systemsemaphore -no-feature-commandlineparser -no-feature-library
    -no-feature-xmlstream -no-feature-freetype -no-feature-style-fusion
    -no-feature-gif -no-feature-ico -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-image_heuristic_mask -no-feature-image_text
    -no-feature-itemviews -no-feature-listview -no-feature-treeview -no-feature-tableview
    -no-feature-combobox -no-feature-completer -no-feature-textedit -no-feature-graphicsview
    -no-feature-messagebox -no-feature-inputdialog -no-feature-dialogbuttonbox
    -no-feature-spinbox -no-feature-commandlinkbutton -no-feature-tabbar -no-feature-tabwidget
    -no-feature-toolbar -no-feature-mainwindow -no-feature-style-stylesheet
)
qt_cmake_options=(
    -G Ninja
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain"
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# Changes to Qt's source that this build carries, each with its reason at its head; applied in
# name order on the unpacked source.
qt_patches=("$project_root"/packaging/windows/qt-patches/*.patch)
# The Debian packages whose files go into Qt's build: the compilers and their runtime, the
# assembler and linker, the Windows headers and import libraries, the build tools, and the host
# Qt whose tools (moc, rcc, uic, syncqt) write sources of the build.
qt_build_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                   gcc-mingw-w64-x86-64-posix-runtime gcc-mingw-w64-base binutils-mingw-w64-x86-64
                   mingw-w64-x86-64-dev mingw-w64-common cmake ninja-build dpkg-dev
                   qt6-base-dev qt6-base-dev-tools libqt6core6t64)

windows_cache=${TARNWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnwick/windows}
# The Debian release whose packages the Windows build is made with; on another one the Windows
# scripts run themselves in a fresh root of it, with the cache lent to it at its default place
# there (HOME is /root in the root).
# shellcheck disable=SC2034 # for the Windows scripts
windows_suite=trixie
# shellcheck disable=SC2034 # for the Windows scripts
windows_cache_in_root=/root/.cache/tarnwick/windows

# qt_configure_line TOP: the configure line as run, which goes into the cache key and the source
# companion; paths into tarnwick's source are written from its top folder, named TOP.
qt_configure_line() {
    printf '%s\n' "./configure -prefix $qt_neutral_prefix ${qt_configure_options[*]} ${qt_trim_options[*]} -- ${qt_cmake_options[*]}" |
        sed "s|$project_root/|$1/|g"
}

# The versions of the packages Qt is built with, one "package version" a line.
qt_build_package_versions() {
    dpkg-query -W -f='${Package} ${Version}\n' "${qt_build_packages[@]}"
}

# The cache entry for everything that shapes Qt's bytes: its source (the .dsc, which holds the
# tarballs' checksums), the patches carried, the configure line, the toolchain file (its
# commands; a changed comment builds no new Qt) and the versions of the packages it is built
# with. Its dates come from its source (see ensure_windows_qt), so nothing else does: a build
# from the companion, CI's and one on a fresh machine find the same entry or build the same Qt.
qt_cache_key() {
    { cat "$qt_source_files"/*.dsc; cat "${qt_patches[@]}"; qt_configure_line tarnwick
      grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$windows_toolchain"
      qt_build_package_versions; } |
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
    lock_windows_cache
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
# Taken where the cache is first used, and held to the end; a run that uses no cache (relinking
# with Qt's source given and built in a folder of its own, without the tests) waits for no one.
lock_windows_cache() {
    [ -z "${windows_cache_lock:-}" ] || return 0
    mkdir -p "$windows_cache"
    exec {windows_cache_lock}>"$windows_cache/.lock"
    if ! flock --nonblock "$windows_cache_lock"; then
        echo "== waiting for another scripts/windows to finish with $windows_cache"
        flock "$windows_cache_lock"
    fi
}

# build_windows_qt WORK INSTALL LOGS: builds qtbase for Windows in WORK and installs it under
# INSTALL (as DESTDIR), with the logs in LOGS. What WORK already holds is kept: its source
# (WORK/source, Debian's source unpacked, with tarnwick's patches, which one may change) and its
# build folder (WORK/build, configured), so that a second run builds only what changed.
build_windows_qt() {
    local work=$1 install=$2 logs=$3 patch qt_date
    mkdir -p "$work" "$logs"
    if [ ! -d "$work/source" ]; then
        # apt checked the .dsc against the archive's signed index when it downloaded it;
        # unpacking checks the tarballs against the .dsc's checksums (the uploader's own
        # signature needs debian-keyring, which is not installed, and is only warned about).
        dpkg-source -x "$qt_source_files"/*.dsc "$work/source.partial" >"$logs/unpack.log" 2>&1 ||
            { cat "$logs/unpack.log" >&2; return 1; }
        for patch in "${qt_patches[@]}"; do
            patch -d "$work/source.partial" -p1 --no-backup-if-mismatch <"$patch" \
                >>"$logs/unpack.log" 2>&1 || { cat "$logs/unpack.log" >&2; return 1; }
        done
        mv "$work/source.partial" "$work/source"
    fi
    # Qt's dates (the resources' time stamps, written by rcc) are those of its source: the
    # time of its Debian changelog's newest entry, whatever the clock or tarnwick's commit.
    qt_date=$(dpkg-parsechangelog -l "$work/source/debian/changelog" -STimestamp)
    (export SOURCE_DATE_EPOCH=$qt_date
     if [ ! -f "$work/build/build.ninja" ]; then
         mkdir -p "$work/build"
         cd "$work/build" || exit 1
         "$work/source/configure" -prefix "$qt_neutral_prefix" "${qt_configure_options[@]}" \
             "${qt_trim_options[@]}" -- "${qt_cmake_options[@]}" >"$logs/configure.log" 2>&1 ||
             { tail -n 60 "$logs/configure.log" >&2; exit 1; }
     fi
     cmake --build "$work/build" --parallel >"$logs/build.log" 2>&1 ||
         { tail -n 60 "$logs/build.log" >&2; exit 1; }
     DESTDIR=$install cmake --install "$work/build" >"$logs/install.log" 2>&1 ||
         { tail -n 60 "$logs/install.log" >&2; exit 1; })
}

# Sets windows_qt_prefix to a Qt for Windows built from the source files in qt_source_files:
# the cache's, built once unless the cache has it; or, with TARNWICK_QT_WORK set, the one in that
# folder, built there anew from what it holds (for relinking with a changed Qt; see
# build_windows_qt). TARNWICK_KEEP_QT_BUILD=1 keeps the cache entry's work folder (its source
# and build folder) after a build, for a later TARNWICK_QT_WORK run on it, and names it.
ensure_windows_qt() {
    if [ -n "${TARNWICK_QT_WORK:-}" ]; then
        echo "== building qtbase $qt_source_version for Windows in $TARNWICK_QT_WORK"
        build_windows_qt "$TARNWICK_QT_WORK" "$TARNWICK_QT_WORK/install" "$TARNWICK_QT_WORK"
        windows_qt_prefix=$TARNWICK_QT_WORK/install$qt_neutral_prefix
        return
    fi
    local entry
    lock_windows_cache
    entry=$windows_cache/qt-$qt_source_version-$(qt_cache_key)
    # shellcheck disable=SC2034 # for scripts/windows
    windows_qt_prefix=$entry/install$qt_neutral_prefix
    if [ -f "$entry/complete" ]; then
        echo "== Qt for Windows from the cache: $entry"
        report_kept_qt_build "$entry/work"
        return 0
    fi

    echo "== building qtbase $qt_source_version for Windows (once; cached in $entry)"
    rm -rf "$entry"
    mkdir -p "$entry"
    qt_configure_line tarnwick >"$entry/configure-line"
    qt_build_package_versions >"$entry/build-packages"
    build_windows_qt "$entry/work" "$entry/install" "$entry" || return 1
    [ "${TARNWICK_KEEP_QT_BUILD:-}" = 1 ] || rm -rf "$entry/work"
    touch "$entry/complete"
    report_kept_qt_build "$entry/work"
}

# With TARNWICK_KEEP_QT_BUILD=1, names the work folder WORK when there is one, in a line that CI's
# relinking check reads.
report_kept_qt_build() {
    if [ "${TARNWICK_KEEP_QT_BUILD:-}" = 1 ] && [ -d "$1" ]; then
        echo "== Qt's build folder kept: $1"
    fi
}

# Builds GoogleTest for Windows from Debian's /usr/src/googletest unless the cache has it;
# sets windows_gtest_prefix.
ensure_windows_gtest() {
    local version key
    version=$(dpkg-query -W -f='${Version}' googletest)
    key=$(sha256sum <"$windows_toolchain" | cut -c1-16)
    local entry=$windows_cache/googletest-$version-$key
    lock_windows_cache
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
