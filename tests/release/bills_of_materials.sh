#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The release's bills of materials (scripts/sbom.py), on a small source tarball, .deb and
# Windows zip made here: each document passes its check and is the same bytes when made again
# elsewhere; a planted fault fails the check, for the reason planted: a wrong checksum of the
# file or of a file inside it, a file left out, a relationship to nothing, no DESCRIBES, an
# undefined licence reference, Qt parts other than those of the zip's licence notices (which
# scripts/qt_notices.py writes from the same record of parts), and a schema not met.
# Usage: bills_of_materials.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../requirements.sh"
require_tools bills_of_materials python3 dpkg-deb reuse zip xz
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-sbom.XXXXXX")
trap 'rm -rf "$work"' EXIT
sbom=$source_dir/scripts/sbom.py
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SOURCE_DATE_EPOCH=1781740800

# The source tarball: two files with REUSE headers and the record of its name.
tree=$work/tarnwick-9.8
mkdir -p "$tree/LICENSES"
# The tags in two pieces, which REUSE would otherwise take for this file's own.
printf '# SPDX-%s: 2026 someone\n# SPDX-%s: MIT\n' FileCopyrightText License-Identifier \
    >"$tree/a.sh"
printf '<!-- SPDX-%s: 2026 someone -->\n<!-- SPDX-%s: CC0-1.0 -->\n' FileCopyrightText \
    License-Identifier >"$tree/b.md"
cp "$source_dir/LICENSES/MIT.txt" "$source_dir/LICENSES/CC0-1.0.txt" "$tree/LICENSES/"
printf 'version: 9.8\ncommit: 0123456789abcdef\n' >"$tree/RELEASE"
tarball=$work/tarnwick-9.8.tar.xz
tar -C "$work" -cJf "$tarball" tarnwick-9.8

# The .deb, with its Debian copyright file and a Depends with alternatives, and its .buildinfo.
root=$work/deb
mkdir -p "$root/DEBIAN" "$root/usr/bin" "$root/usr/share/doc/tarnwick"
printf 'Package: tarnwick\nVersion: 9.8-1\nArchitecture: amd64\nMaintainer: m <m@tarnwick.invalid>\nDepends: libc6 (>= 2.34), libqt6gui6 | libqt6gui6t64\nDescription: d\n d\n' \
    >"$root/DEBIAN/control"
printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\nFiles: *\nCopyright: 2026 someone\nLicense: MIT\n' \
    >"$root/usr/share/doc/tarnwick/copyright"
echo program >"$root/usr/bin/tarnwick"
deb=$work/tarnwick_9.8-1_amd64.deb
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
printf 'Source: tarnwick\nInstalled-Build-Depends:\n cmake (= 3.25.1-1),\n libc6-dev:amd64 (= 2.36-9)\n' \
    >"${deb%.deb}.buildinfo"

# The zip: Qt's record of a build with two linked parts and one that is not, its notices
# written by qt_notices.py from the record of parts, and the toolchain at its versions.
qt=$work/qt
mkdir -p "$qt/qtbase/LICENSES"
for licence in LGPL-3.0-only LicenseRef-Qt-Commercial Zlib; do
    echo "$licence's text" >"$qt/qtbase/LICENSES/$licence.txt"
done
tar -C "$qt" -cJf "$qt/source.tar.xz" qtbase
cat >"$qt/qtbase.spdx" <<'EOF'
SPDXVersion: SPDX-2.3
PackageName: qtbase
PackageVersion: 6.8.2
PackageCopyrightText: Copyright (C) The Qt Company Ltd. and other contributors.

PackageName: Core
PackageLicenseConcluded: LicenseRef-Qt-Commercial OR LGPL-3.0-only
ExternalRef: PACKAGE-MANAGER purl pkg:generic/TheQtCompany/qtbase-Core@6.8.2

PackageName: BundledZLIB
PackageVersion: 1.3.1
PackageLicenseConcluded: Zlib
PackageCopyrightText: <text>(C) 1995-2024 Jean-loup Gailly and Mark Adler</text>

PackageName: Test
PackageLicenseConcluded: LicenseRef-Qt-Commercial OR LGPL-3.0-only
EOF
printf 'linked Core c\nlinked BundledZLIB z\nunlinked Test t\nunlinked qtbase -\n' >"$qt/parts.txt"
sed 's/^unlinked Test/linked Test/' "$qt/parts.txt" >"$qt/more-parts.txt"
printf 'Installed-Build-Depends:\n binutils-mingw-w64-x86-64 (= 2.44-3+12+b1),\n g++-mingw-w64-x86-64-posix (= 14.2.0-19+27+b1),\n gcc-mingw-w64-x86-64-posix-runtime (= 14.2.0-19+27+b1),\n mingw-w64-x86-64-dev (= 12.0.0-5)\n' \
    >"$qt/build-packages.txt"
zip_tree=$work/zip/tarnwick-9.8
mkdir -p "$zip_tree/licences/qt"
echo "an exe" >"$zip_tree/tarnwick.exe"
python3 "$source_dir/scripts/qt_notices.py" copy "$qt/parts.txt" "$qt/qtbase.spdx" \
    "$qt/source.tar.xz" "$zip_tree/licences/qt"
zip_file=$work/tarnwick-9.8-windows-x86_64.zip
(cd "$work/zip" && zip -q -r -X "$zip_file" tarnwick-9.8)
zip_arguments=(9.8 "$qt/parts.txt" "$qt/qtbase.spdx" 6.8.2+dfsg-9
               "$source_dir/packaging/windows/toolchain-parts.txt" "$qt/build-packages.txt")

# document_of KIND FILE ARGUMENTS...: FILE.spdx.json, which must pass its check.
document_of() {
    local kind=$1 file=$2
    shift 2
    python3 "$sbom" "$kind" "$file" "$@" "$file.spdx.json" || fail "no document of $file"
    python3 "$sbom" check "$file.spdx.json" "$file" >"$work/check.log" 2>&1 ||
        fail "the document of $file fails its check: $(cat "$work/check.log")"
}
document_of source "$tarball"
document_of deb "$deb" "${deb%.deb}.buildinfo"
document_of zip "$zip_file" "${zip_arguments[@]}"

# has FILE WHAT PYTHON: FILE's document says WHAT, as PYTHON (on d, the document) finds.
has() {
    python3 -c "import json, sys
d = json.load(open(sys.argv[1]))
p = {x['name']: x for x in d['packages']}
r = {(x['spdxElementId'], x['relationshipType'], x['relatedSpdxElement'], x.get('comment'))
     for x in d['relationships']}
sys.exit(0 if $3 else 1)" "$1.spdx.json" || fail "$(basename "$1")'s document does not say $2"
}
has "$tarball" "the REUSE licences of its files" \
    "p['tarnwick']['licenseDeclared'] == 'CC0-1.0 AND MIT' and p['tarnwick']['versionInfo'] == '9.8'
and [f['licenseInfoInFiles'] for f in d['files'] if f['fileName'] == './tarnwick-9.8/b.md'] == [['CC0-1.0']]"
has "$deb" "the versions built against, and the Depends as written" \
    "p['libc6-dev']['versionInfo'] == '2.36-9' and p['tarnwick']['licenseDeclared'] == 'MIT'
and ('SPDXRef-Build-libc6-dev-amd64', 'BUILD_DEPENDENCY_OF', 'SPDXRef-Package-tarnwick', None) in r
and ('SPDXRef-Package-tarnwick', 'DEPENDS_ON', 'SPDXRef-Depends-libqt6gui6t64',
     'Depends: libqt6gui6 | libqt6gui6t64') in r"
has "$zip_file" "Qt's linked parts and the toolchain linked into tarnwick.exe" \
    "'Test' not in p and p['BundledZLIB']['versionInfo'] == '1.3.1'
and ('SPDXRef-File-tarnwick-9.8-tarnwick.exe', 'STATIC_LINK', 'SPDXRef-Qt-BundledZLIB', None) in r
and ('SPDXRef-File-tarnwick-9.8-tarnwick.exe', 'STATIC_LINK',
     'SPDXRef-Toolchain-gcc-mingw-w64-x86-64-posix-runtime', None) in r
and p['mingw-w64-x86-64-dev']['versionInfo'] == '12.0.0-5'"

# Made again in another folder, time zone and locale, each is the same bytes.
again=$work/again
mkdir "$again"
(cd "$again" && TZ=Pacific/Auckland LC_ALL=C.UTF-8 python3 "$sbom" source "$tarball" source.json &&
    TZ=Pacific/Auckland python3 "$sbom" deb "$deb" "${deb%.deb}.buildinfo" deb.json &&
    TZ=Pacific/Auckland python3 "$sbom" zip "$zip_file" "${zip_arguments[@]}" zip.json) ||
    fail "making the documents again failed"
for pair in "source.json $tarball" "deb.json $deb" "zip.json $zip_file"; do
    read -r made file <<<"$pair"
    cmp -s "$again/$made" "$file.spdx.json" || fail "the document of $file, made again, differs"
done
grep -q '"created": "2026-06-18T00:00:00Z"' "$deb.spdx.json" ||
    fail "the document's time is not SOURCE_DATE_EPOCH's"

# planted FILE REASON PYTHON [SCHEMA]: FILE's document changed by PYTHON (on d, the document)
# must fail its check with REASON in what it says.
planted() {
    local file=$1 reason=$2 change=$3 copy=$work/planted.json
    python3 -c "import json, sys
d = json.load(open(sys.argv[1]))
$change
json.dump(d, open(sys.argv[2], 'w'))" "$file.spdx.json" "$copy"
    if python3 "$sbom" check "$copy" "$file" ${4:+"$4"} >"$work/planted.log" 2>&1; then
        fail "$(basename "$file")'s document passes with a planted fault ($reason)"
    elif ! grep -qF "$reason" "$work/planted.log"; then
        fail "$(basename "$file")'s planted fault was not found as \"$reason\": $(cat "$work/planted.log")"
    fi
}
planted "$deb" "the checksums of ./usr/bin/tarnwick are not the file's" \
    "next(f for f in d['files'] if f['fileName'] == './usr/bin/tarnwick')['checksums'][1]['checksumValue'] = '0' * 64"
planted "$tarball" "the checksums of tarnwick-9.8.tar.xz are not the file's" \
    "d['packages'][0]['checksums'][1]['checksumValue'] = '0' * 64"
planted "$tarball" "./tarnwick-9.8/b.md is inside the file, not in the document" \
    "d['files'] = [f for f in d['files'] if not f['fileName'].endswith('b.md')]"
planted "$deb" "names SPDXRef-Nothing, which is not in the document" \
    "d['relationships'][-1]['relatedSpdxElement'] = 'SPDXRef-Nothing'"
planted "$deb" "DESCRIBES no package" \
    "d['relationships'] = [r for r in d['relationships'] if r['relationshipType'] != 'DESCRIBES']"
planted "$zip_file" "names LicenseRef-Qt-Commercial, which the document does not define" \
    "del d['hasExtractedLicensingInfos']"
planted "$zip_file" "the licence notices name Qt part BundledZLIB (Zlib), the document does not" \
    "next(p for p in d['packages'] if p['name'] == 'BundledZLIB')['licenseConcluded'] = 'MIT'"
# Where its check reads SPDX's schema, a schema that the document does not meet fails it.
echo '{"required": ["spdxVersion"]}' >"$work/met.json"
python3 "$sbom" check "$deb.spdx.json" "$deb" "$work/met.json" >/dev/null ||
    fail "the document fails a schema that it meets"
echo '{"required": ["planted"]}' >"$work/unmet.json"
planted "$deb" "against unmet.json: 'planted' is a required property" "" "$work/unmet.json"

# A changed file inside the zip: its document no longer holds.
cp "$zip_file.spdx.json" "$work/zip.json"
echo "another exe" >"$zip_tree/tarnwick.exe"
(cd "$work/zip" && zip -q -X "$zip_file" tarnwick-9.8/tarnwick.exe)
python3 "$sbom" check "$work/zip.json" "$zip_file" >"$work/changed.log" 2>&1 &&
    fail "the zip's document passes for a zip with another tarnwick.exe"
grep -qF "the checksums of ./tarnwick-9.8/tarnwick.exe are not the file's" "$work/changed.log" ||
    fail "the changed tarnwick.exe was not found: $(cat "$work/changed.log")"

# A document made from another record of parts than the notices were: the check says so.
python3 "$sbom" zip "$zip_file" "9.8" "$qt/more-parts.txt" "${zip_arguments[@]:2}" \
    "$work/more.json"
python3 "$sbom" check "$work/more.json" "$zip_file" >"$work/more.log" 2>&1 &&
    fail "a document with a Qt part that the notices lack passes"
grep -qF "the document names Qt part Test" "$work/more.log" ||
    fail "the Qt part that the notices lack was not found: $(cat "$work/more.log")"

[ "$failures" -eq 0 ] || exit 1
echo "the bills of materials pass their check, are the same bytes made again, and each" \
    "planted fault fails it"
