#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR: `cmake --install` into a temporary prefix and `cpack -G DEB`, then
# checks that the program, its desktop entry, icons, manual page and software-centre metadata are
# where desktops look for them, that the metadata validates, and that lintian accepts the package.
set -eu
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected_files="bin/tarnwick
share/applications/tarnwick.desktop
share/icons/hicolor/16x16/apps/tarnwick.png
share/icons/hicolor/32x32/apps/tarnwick.png
share/icons/hicolor/48x48/apps/tarnwick.png
share/icons/hicolor/256x256/apps/tarnwick.png
share/icons/hicolor/scalable/apps/tarnwick.svg
share/man/man1/tarnwick.1.gz
share/metainfo/tarnwick.metainfo.xml"
# Only the package carries these.
package_only_files="share/doc/tarnwick/changelog.gz
share/doc/tarnwick/copyright
share/lintian/overrides/tarnwick"
# The id stays "tarnwick", like the desktop entry, until the project has a domain of its own.
appstream_options="--pedantic --no-net --override=cid-desktopapp-is-not-rdns=info"

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
installed=$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(echo "$expected_files" | sort)" ] ||
    fail "installed files differ from the expected layout:
$installed"
[ -x "$scratch/prefix/bin/tarnwick" ] || fail "bin/tarnwick is not executable"
validation=$(desktop-file-validate "$scratch/prefix/share/applications/tarnwick.desktop" 2>&1) ||
    fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
# shellcheck disable=SC2086 # the options are words on purpose
validation=$(appstreamcli validate $appstream_options \
    "$scratch/prefix/share/metainfo/tarnwick.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate: $validation"
# shellcheck disable=SC2086
validation=$(appstreamcli validate-tree $appstream_options "$scratch/prefix" 2>&1) ||
    fail "appstreamcli validate-tree: $validation"
man --warnings -l -Tutf8 -Z "$scratch/prefix/share/man/man1/tarnwick.1.gz" >/dev/null \
    2>"$scratch/man.log" || echo "man failed" >>"$scratch/man.log"
[ ! -s "$scratch/man.log" ] || fail "the manual page does not format cleanly: $(cat "$scratch/man.log")"

(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$scratch/deb/tarnwick_1.00_amd64.deb
if [ ! -f "$deb" ]; then
    fail "cpack made no tarnwick_1.00_amd64.deb: $(ls "$scratch/deb")"
else
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort)
    [ "$contents" = "$(printf '%s\n%s\n' "$expected_files" "$package_only_files" | sort)" ] ||
        fail "package contents differ from the expected layout:
$contents"
    [ "$(dpkg-deb -f "$deb" Version)" = "1.00" ] || fail "package version is not 1.00"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 fonts-liberation2; do
        case ", $depends," in
        *", $needed "* | *", $needed,"*) ;;
        *) fail "package does not depend on $needed: '$depends'" ;;
        esac
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "package does not recommend qt6-wayland"
    # Fails on errors and warnings; the log lists every tag, overridden ones too.
    lintian -EvIL +pedantic --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
        fail "lintian: $(grep -v '^N:' "$scratch/lintian.log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install tree and package are as expected"
