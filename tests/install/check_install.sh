#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR: `cmake --install` into a temporary prefix and `cpack -G DEB`, then
# checks that the program, its desktop entry and its icons are where desktops look for them.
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
share/icons/hicolor/scalable/apps/tarnwick.svg"

cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
installed=$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(echo "$expected_files" | sort)" ] ||
    fail "installed files differ from the expected layout:
$installed"
[ -x "$scratch/prefix/bin/tarnwick" ] || fail "bin/tarnwick is not executable"
validation=$(desktop-file-validate "$scratch/prefix/share/applications/tarnwick.desktop" 2>&1) ||
    fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"

(cd "$scratch" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(find "$scratch/deb" -maxdepth 1 -name 'tarnwick_*.deb')
if [ -z "$deb" ]; then
    fail "cpack made no tarnwick .deb"
else
    echo "package: $(basename "$deb")"
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort)
    [ "$contents" = "$(echo "$expected_files" | sort)" ] ||
        fail "package contents differ from the expected layout:
$contents"
    depends=$(dpkg-deb -f "$deb" Depends)
    case "$depends" in
    *libqt6widgets6*) ;;
    *) fail "package does not depend on the Qt widgets runtime: '$depends'" ;;
    esac
    [ "$(dpkg-deb -f "$deb" Version)" = "1.0.0" ] || fail "package version is not 1.0.0"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install tree and package are as expected"
