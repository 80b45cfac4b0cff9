#!/bin/sh
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Checks tarnwick's identity files as the outside world reads them: the Windows resources through
# windres, the .ico through icotool, the PNGs through ImageMagick, the SVG through librsvg, the
# desktop entry through desktop-file-validate.
#
# Usage: check_identity.sh SOURCE_DIR ICON_DIR WINDRES ICOTOOL DESKTOP_FILE_VALIDATE IDENTIFY CONVERT
#                          RSVG_CONVERT
#   SOURCE_DIR  window/identity in the source tree (tarnwick.desktop)
#   ICON_DIR    its build directory (generated icons and the configured tarnwick.rc)

if [ "$#" -ne 8 ]; then
    echo "usage: $0 SOURCE_DIR ICON_DIR WINDRES ICOTOOL DESKTOP_FILE_VALIDATE IDENTIFY CONVERT" \
        "RSVG_CONVERT" >&2
    exit 2
fi
source_dir=$1
icon_dir=$2
windres=$3
icotool=$4
desktop_file_validate=$5
identify=$6
convert=$7
rsvg_convert=$8

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in "$windres" "$icotool" "$desktop_file_validate" "$identify" "$convert" "$rsvg_convert"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: tool not found: $tool"
        exit 1
    fi
done

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# --- Windows resources ---------------------------------------------------------------------

# windres's default preprocessor is the MinGW gcc, which need not be installed; plain cpp does.
rc_file=$icon_dir/tarnwick.rc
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
    sort >"$work/strings.expected" <<'EOF'
block "040904b0"
FileVersion=1.00
InternalName=tarnwick
OriginalFilename=tarnwick.exe
ProductName=tarnwick
ProductVersion=1.00
EOF
    if ! diff "$work/strings.expected" "$work/strings.actual" >"$work/strings.diff"; then
        fail "version strings differ (< expected, > found):"
        sed 's/^/    /' "$work/strings.diff"
    fi

    # The fixed part of VERSIONINFO, spaces removed; windres leaves out fields that are zero.
    sed -n '/VERSIONINFO/,/^BEGIN/p' "$decompiled" | tr -d ' \t' >"$work/fixed"
    for line in FILEVERSION1,0,0,0 PRODUCTVERSION1,0,0,0 FILETYPE0x1; do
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
    found=$("$identify" -format '%m %w %h %[channels]' "$png")
    [ "$found" = "PNG $size $size srgba" ] ||
        fail "$png is '$found', expected 'PNG $size $size srgba'"
    alpha=$("$convert" "$png" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)
    [ "$alpha" = "0 1" ] ||
        fail "$png should be clear at the corner and opaque in the middle, alpha is '$alpha'"
done
# Compressed: with stored (uncompressed) deflate blocks the 256 px icon takes 262 KB.
bytes=$(wc -c <"$icon_dir/tarnwick-256.png")
[ "$bytes" -lt 65536 ] || fail "tarnwick-256.png takes $bytes bytes: is it compressed?"

# --- SVG -----------------------------------------------------------------------------------

# It must render, and at 256 px look like the 256 px PNG: a root-mean-square difference of a
# few per cent at most (a globe without its graticule makes 17).
svg=$icon_dir/tarnwick.svg
if ! "$rsvg_convert" -w 256 -h 256 -o "$work/svg-256.png" "$svg" 2>"$work/rsvg.err"; then
    fail "rsvg-convert cannot render $svg: $(cat "$work/rsvg.err")"
else
    alpha=$("$convert" "$work/svg-256.png" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)
    [ "$alpha" = "0 1" ] ||
        fail "$svg should be clear at the corner and opaque in the middle, alpha is '$alpha'"
    difference=$("$convert" "$work/svg-256.png" "$icon_dir/tarnwick-256.png" -metric RMSE \
        -compare -format '%[distortion]' info: 2>/dev/null)
    awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.03) }' ||
        fail "$svg at 256 px differs from tarnwick-256.png by ${difference:-?} (RMSE)"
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
