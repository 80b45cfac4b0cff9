#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Checks tarnwick's identity files as the outside world reads them: the Windows resources through
# windres, the .ico through icotool, the PNGs through ImageMagick, the drawings through librsvg
# (rendered again by scripts/icons, they must give the committed PNGs and .ico), the desktop entry
# through desktop-file-validate.
#
# Usage: check_identity.sh VERSION SOURCE_DIR RC_FILE WINDRES ICOTOOL DESKTOP_FILE_VALIDATE
#                          IDENTIFY CONVERT RSVG_CONVERT
#   VERSION     the project's version, as the build has it
#   SOURCE_DIR  window/identity in the source tree (tarnwick.desktop, icon/)
#   RC_FILE     the configured tarnwick.rc in the build tree
# A tool that is not installed makes the check report itself skipped (exit 77).

if [ "$#" -ne 9 ]; then
    echo "usage: $0 VERSION SOURCE_DIR RC_FILE WINDRES ICOTOOL DESKTOP_FILE_VALIDATE IDENTIFY" \
        "CONVERT RSVG_CONVERT" >&2
    exit 2
fi
version=$1
shift
source_dir=$1
icon_dir=$source_dir/icon
rc_file=$2
windres=$3
icotool=$4
desktop_file_validate=$5
identify=$6
convert=$7
rsvg_convert=$8
project_root=$(cd "$source_dir/../.." && pwd)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

. "$(dirname "$0")/../requirements.sh"
require_tools identity "$windres" "$icotool" "$desktop_file_validate" "$identify" "$convert" \
    "$rsvg_convert"

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# --- Windows resources ---------------------------------------------------------------------

# windres's default preprocessor is the MinGW gcc, which need not be installed; plain cpp does.
if ! "$windres" --preprocessor=cpp -I "$icon_dir" -i "$rc_file" -O res -o "$work/tarnwick.res" \
    2>"$work/windres.err"; then
    fail "windres cannot compile $rc_file: $(cat "$work/windres.err")"
elif ! "$windres" -J res -i "$work/tarnwick.res" -O rc -o "$work/decompiled.rc"; then
    fail "windres cannot decompile the compiled resources"
else
    decompiled=$work/decompiled.rc

    # The strings inside StringFileInfo, in any of its blocks, one "name=value" a line.
    awk '
        /BLOCK "StringFileInfo"/ { inside = 1; depth = 0; next }
        inside && /^ *BEGIN/ { depth++ }
        inside && /^ *END/ { if (--depth == 0) inside = 0 }
        inside && /BLOCK/ { print "block " $2 }
        inside && /VALUE/ {
            line = $0
            sub(/^ *VALUE "/, "", line); sub(/", "/, "=", line); sub(/"[ \t]*$/, "", line)
            print line
        }
    ' "$decompiled" | sort >"$work/strings.actual"
    sort >"$work/strings.expected" <<EOF
block "040904b0"
FileVersion=$version
InternalName=tarnwick
OriginalFilename=tarnwick.exe
ProductName=tarnwick
ProductVersion=$version
EOF
    if ! diff "$work/strings.expected" "$work/strings.actual" >"$work/strings.diff"; then
        fail "version strings differ (< expected, > found):"
        sed 's/^/    /' "$work/strings.diff"
    fi

    # The fixed part of VERSIONINFO, spaces removed; windres leaves out fields that are zero.
    sed -n '/VERSIONINFO/,/^BEGIN/p' "$decompiled" | tr -d ' \t' >"$work/fixed"
    # The version's numbers, four of them, the missing ones zero: 2.1 is 2,1,0,0.
    numbers=$(echo "$version" | awk -F. '{ printf "%d,%d,%d,%d", $1, $2, $3, $4 }')
    for line in "FILEVERSION$numbers" "PRODUCTVERSION$numbers" FILETYPE0x1; do
        grep -qx "$line" "$work/fixed" || fail "VERSIONINFO lacks $line"
    done
    if grep '^FILEFLAGS0x' "$work/fixed" | grep -vqx 'FILEFLAGS0x0'; then
        fail "VERSIONINFO has file flags set: $(grep '^FILEFLAGS0x' "$work/fixed")"
    fi
    grep -q 'VALUE "Translation", 0x409, 1200$' "$decompiled" ||
        fail "VarFileInfo lacks Translation 0x409, 1200"

    grep -q 'RT_GROUP_ICON' "$decompiled" || fail "the resources contain no icon"
    icon_images=$(grep -c '/\* RT_ICON \*/' "$decompiled")
    [ "$icon_images" -eq 3 ] || fail "the resource icon has $icon_images images, expected 3"
fi

# --- The .ico ------------------------------------------------------------------------------

ico=$icon_dir/tarnwick.ico
# 32 x 32 in 2 colours, then 32 x 32 and 16 x 16 in 16, in this order; tarnwick.exe carries
# the same images.
ico_expected=$(dirname "$0")/ico_images.expected
if ! "$icotool" -l "$ico" >"$work/ico.actual" 2>&1; then
    fail "icotool cannot read $ico: $(cat "$work/ico.actual")"
elif ! diff "$ico_expected" "$work/ico.actual" >"$work/ico.diff"; then
    fail "the images of tarnwick.ico differ (< expected, > found):"
    sed 's/^/    /' "$work/ico.diff"
else
    # Each image's palette, read from the bitmap that the directory entry points to.
    little_endian_u32_at() {
        od -An -tu1 -j "$1" -N 4 "$ico" | awk '{ print $1 + 256 * ($2 + 256 * ($3 + 256 * $4)) }'
    }
    palette_at() {
        od -An -tx1 -v -j "$1" -N "$2" "$ico" | tr -d ' \n'
    }
    # RGBQUADs, blue first: black and white; then the classic Windows 16 colours in order.
    mono='00000000 ffffff00'
    windows='00000000 00008000 00800000 00808000 80000000 80008000 80800000 c0c0c000'
    windows="$windows 80808000 0000ff00 00ff0000 00ffff00 ff000000 ff00ff00 ffff0000 ffffff00"
    index=0
    for expected in "$mono" "$windows" "$windows"; do
        expected=$(echo "$expected" | tr -d ' ')
        offset=$(little_endian_u32_at $((6 + 16 * index + 12)))
        actual=$(palette_at $((offset + 40)) $((${#expected} / 2)))
        [ "$actual" = "$expected" ] ||
            fail "ico image $((index + 1)) has palette $actual, expected $expected"
        index=$((index + 1))
    done

    # A blank image would pass all of the above: each must show at least two colours besides
    # the transparent surround.
    mkdir "$work/extracted"
    if ! "$icotool" -x -o "$work/extracted" "$ico"; then
        fail "icotool cannot extract the images of $ico"
    fi
    for png in "$work"/extracted/*.png; do
        colours=$("$identify" -format '%k' "$png" 2>/dev/null)
        corner=$("$convert" "$png" -format '%[fx:p{0,0}.a]' info: 2>/dev/null)
        [ "${colours:-0}" -ge 3 ] || fail "ico image $(basename "$png") has ${colours:-no} colours"
        [ "$corner" = 0 ] || fail "ico image $(basename "$png") is not transparent at its corner"
    done
fi

# --- PNGs ----------------------------------------------------------------------------------

for size in 16 32 48 256; do
    png=$icon_dir/tarnwick-$size.png
    if [ ! -f "$png" ]; then
        fail "missing $png"
        continue
    fi
    if ! "$convert" "$png" info: >/dev/null 2>"$work/convert.err"; then
        fail "$png does not decode: $(cat "$work/convert.err")"
        continue
    fi
    # %[channels] names the channels ("srgba"); ImageMagick 7 adds their count ("srgba 4.0").
    found=$("$identify" -format '%m %w %h %[channels]' "$png" | cut -d ' ' -f 1-4)
    [ "$found" = "PNG $size $size srgba" ] ||
        fail "$png is '$found', expected 'PNG $size $size srgba'"
    alpha=$("$convert" "$png" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)
    [ "$alpha" = "0 1" ] ||
        fail "$png should be clear at the corner and opaque in the middle, alpha is '$alpha'"
done
# The window icon's pixels are those of the PNGs, byte for byte.
for size in 16 32 48; do
    if ! "$convert" "$icon_dir/tarnwick-$size.png" -depth 8 "rgba:$work/pixels-$size.rgba" ||
        ! cmp -s "$work/pixels-$size.rgba" "$icon_dir/tarnwick-$size.rgba"; then
        fail "tarnwick-$size.rgba does not hold the pixels of tarnwick-$size.png"
    fi
done
# Compressed: with stored (uncompressed) deflate blocks the 256 px icon takes 262 KB.
bytes=$(wc -c <"$icon_dir/tarnwick-256.png")
[ "$bytes" -lt 65536 ] || fail "tarnwick-256.png takes $bytes bytes: is it compressed?"

# --- The drawings -------------------------------------------------------------------------

# The scalable icon must render, clear at the corner and opaque in the middle.
svg=$icon_dir/tarnwick.svg
if ! "$rsvg_convert" -w 512 -h 512 -o "$work/svg-512.png" "$svg" 2>"$work/rsvg.err"; then
    fail "rsvg-convert cannot render $svg: $(cat "$work/rsvg.err")"
else
    alpha=$("$convert" "$work/svg-512.png" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)
    [ "$alpha" = "0 1" ] ||
        fail "$svg should be clear at the corner and opaque in the middle, alpha is '$alpha'"
fi

# The committed renders are what the drawings give now: a drawing edited without running
# scripts/icons fails here. Another librsvg may shade an edge pixel a little differently; more
# than that is a difference. (`compare` exits 1 when the images differ, and still counts.)
differing_pixels() { # A B [FUZZ]
    "$convert" "$1" "$2" -fuzz "${3:-0}" -metric AE -compare -format '%[distortion]' info: \
        2>/dev/null || true
}
if ! "$project_root/scripts/icons" "$work/rendered" >"$work/icons.log" 2>&1; then
    fail "scripts/icons cannot render the drawings: $(cat "$work/icons.log")"
else
    for size in 16 32 48 256; do
        found=$(differing_pixels "$work/rendered/tarnwick-$size.png" "$icon_dir/tarnwick-$size.png" 2%)
        [ "${found:-$((size * size))}" -le $((size * size / 200)) ] ||
            fail "tarnwick-$size.png is not its drawing rendered: ${found:-?} pixels differ"
    done
    mkdir "$work/rendered-ico" "$work/committed-ico"
    "$icotool" -x -o "$work/rendered-ico" "$work/rendered/tarnwick.ico"
    "$icotool" -x -o "$work/committed-ico" "$ico"
    for png in "$work"/committed-ico/*.png; do
        name=$(basename "$png")
        pixels=$("$identify" -format '%[fx:w*h]' "$png")
        found=$(differing_pixels "$work/rendered-ico/$name" "$png")
        [ "${found:-$pixels}" -le $((pixels / 100)) ] ||
            fail "tarnwick.ico image $name is not its drawing rendered: ${found:-?} pixels differ"
    done
fi

# --- Desktop entry -------------------------------------------------------------------------

desktop=$source_dir/tarnwick.desktop
complaints=$("$desktop_file_validate" "$desktop" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$complaints" ]; then
    fail "desktop-file-validate $desktop (exit $status): $complaints"
fi
# The installed icons are named tarnwick.png and the program is tarnwick.
for line in Icon=tarnwick Exec=tarnwick; do
    grep -qx "$line" "$desktop" || fail "$desktop lacks $line"
done

if [ "$failures" -ne 0 ]; then
    echo "identity: $failures check(s) failed"
    exit 1
fi
echo "identity: all checks passed"
