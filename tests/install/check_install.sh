#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Checks what a user gets installed, against the freedesktop layout and with the distribution's
# checkers:
#   check_install.sh tree BUILD_DIR
#       `cmake --install` into a scratch prefix: the files, desktop-file-validate, appstreamcli,
#       man
#   check_install.sh package OUT_DIR VERSION
#       the .deb that scripts/deb builds (into OUT_DIR, for the clean-system check too): its
#       contents and relations, lintian, and the hardening of its program (hardening-check)
# A checker that is not installed makes the check report itself skipped.
set -eu
project_root=$(cd "$(dirname "$0")/../.." && pwd)
. "$project_root/tests/requirements.sh"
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
package_only_files="share/doc/tarnwick/changelog.Debian.gz
share/doc/tarnwick/changelog.gz
share/doc/tarnwick/copyright
share/lintian/overrides/tarnwick"

check_tree() {
    build_dir=$1
    require_tools install_tree desktop-file-validate appstreamcli man readelf
    cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
    installed=$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)
    [ "$installed" = "$(echo "$expected_files" | sort)" ] ||
        fail "installed files differ from the expected layout:
$installed"
    [ -x "$scratch/prefix/bin/tarnwick" ] || fail "bin/tarnwick is not executable"
    # Qt and the C++ runtime are where the system keeps them: a search path would only let a
    # library beside the program stand in for them.
    search_path=$(readelf -d "$scratch/prefix/bin/tarnwick" | grep -E '\((RUNPATH|RPATH)\)') &&
        fail "bin/tarnwick carries a library search path: $search_path"
    validation=$(desktop-file-validate "$scratch/prefix/share/applications/tarnwick.desktop" 2>&1) ||
        fail "desktop-file-validate: $validation"
    [ -z "$validation" ] || fail "desktop-file-validate: $validation"
    validation=$("$project_root/scripts/appstream-validate" validate \
        "$scratch/prefix/share/metainfo/tarnwick.metainfo.xml") || fail "$validation"
    validation=$("$project_root/scripts/appstream-validate" validate-tree "$scratch/prefix") ||
        fail "$validation"
    man --warnings -l -Tutf8 -Z "$scratch/prefix/share/man/man1/tarnwick.1.gz" >/dev/null \
        2>"$scratch/man.log" || echo "man failed" >>"$scratch/man.log"
    [ ! -s "$scratch/man.log" ] || fail "the manual page does not format cleanly: $(cat "$scratch/man.log")"
}

check_package() {
    out_dir=$1 version=$2
    require_tools debian_package dpkg-buildpackage dh lintian hardening-check readelf
    # Only this build's packages, for the clean-system check that installs "the" package.
    rm -f "$out_dir"/tarnwick*
    # This test run is the package's test run: the build need not run the tests again.
    if ! deb=$(DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$project_root/scripts/deb" \
        "$out_dir" 2>"$scratch/build.log"); then
        tail -n 40 "$scratch/build.log"
        fail "scripts/deb failed"
        return
    fi
    arch=$(dpkg-architecture -qDEB_HOST_ARCH)
    # The version, or past a release, a snapshot's version that says which commit it is.
    package_version=$(dpkg-deb -f "$deb" Version)
    case $package_version in
    "$version"-[0-9]* | "$version+git"[0-9]*.*-[0-9]*) ;;
    *) fail "package version $package_version is neither $version-REVISION nor a snapshot of it" ;;
    esac
    [ "$(basename "$deb")" = "tarnwick_${package_version}_$arch.deb" ] || fail "the package is named $deb"
    [ -f "$out_dir/tarnwick-dbgsym_${package_version}_$arch.deb" ] || fail "no -dbgsym package"
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./usr/||' | sort)
    [ "$contents" = "$(printf '%s\n%s\n' "$expected_files" "$package_only_files" | sort)" ] ||
        fail "package contents differ from the expected layout:
$contents"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libqt6widgets6 fonts-liberation2; do
        case ", $depends," in
        *", $needed "* | *", $needed,"*) ;;
        *) fail "package does not depend on $needed: '$depends'" ;;
        esac
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = "qt6-wayland" ] || fail "package does not recommend qt6-wayland"
    lintian=$(sh "$project_root/tests/install/lintian.sh" "$deb") || fail "$lintian"
    # The source package beside it: 3.0 (quilt) on the release tarball, which is its orig.
    dsc=$out_dir/tarnwick_$package_version.dsc
    [ "$(sed -n 's/^Format: //p' "$dsc")" = "3.0 (quilt)" ] || fail "$dsc is not 3.0 (quilt)"
    for part in "tarnwick_${package_version%-*}.orig.tar.xz" "tarnwick_$package_version.debian.tar.xz" \
        "tarnwick_${package_version}_$arch.buildinfo"; do
        [ -f "$out_dir/$part" ] || fail "no $part beside the package"
    done
    lintian=$(sh "$project_root/tests/install/lintian.sh" "$dsc") || fail "$lintian"
    # Every protection dpkg-buildflags gives. Fortify: the calls it leaves unchecked may only be
    # memcpy and memset, whose sizes the compiler proved (lintian takes them for false positives).
    dpkg-deb -x "$deb" "$scratch/unpacked"
    hardening-check --verbose "$scratch/unpacked/usr/bin/tarnwick" >"$scratch/hardening.log" 2>&1 || true
    for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" \
        "Immediate binding"; do
        grep -q "^ $protection: yes" "$scratch/hardening.log" ||
            fail "hardening-check: $(grep "^ $protection:" "$scratch/hardening.log")"
    done
    grep -q '^ Fortify Source functions: \(yes\|no, only unprotected functions found!\)' \
        "$scratch/hardening.log" || fail "hardening-check: $(grep '^ Fortify' "$scratch/hardening.log")"
    # Stack clash probes show in the code only where a frame is large, and hardening-check
    # sees control-flow protection only when the C runtime's objects have it too (not on
    # Debian 12): the compile flags that the -dbgsym records for each unit say both.
    dpkg-deb -x "$out_dir/tarnwick-dbgsym_${package_version}_$arch.deb" "$scratch/dbgsym"
    producers=$(find "$scratch/dbgsym" -name '*.debug' -exec readelf --debug-dump=info {} + |
        grep 'DW_AT_producer' || true)
    [ -n "$producers" ] || fail "the -dbgsym records no compile flags"
    case $arch in amd64 | i386) flags="-fstack-clash-protection -fcf-protection" ;; *) flags="" ;; esac
    for flag in $flags; do
        without=$(echo "$producers" | grep -v -e "$flag" || true)
        [ -z "$without" ] || fail "units built without $flag: $without"
    done
    unfortified=$(sed -n 's/^\tunprotected: //p' "$scratch/hardening.log" | grep -vx 'memcpy\|memset' || true)
    [ -z "$unfortified" ] || fail "functions left unfortified: $unfortified"
}

mode=$1
shift
case $mode in
tree) check_tree "$@" ;;
package) check_package "$@" ;;
*) echo "usage: $0 tree BUILD_DIR | package OUT_DIR VERSION" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "$mode is as expected"
