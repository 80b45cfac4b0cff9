#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The companion's relinking route, as a user takes it: its relink.sh, unchanged, on a Qt work
# folder (source and build folder, as a cold build with TARNWICK_KEEP_QT_BUILD=1 keeps it), after
# a one-line change in Qt's source: the caption of the fields' context-menu entry Undo. The
# relinked tarnwick.exe must carry the changed caption (and not the old one), and the rebuild
# must have compiled only the unit that changed.
# Usage: relink_changed_qt.sh COMPANION.zip QT_WORK
set -euo pipefail
companion=$(realpath "$1")
qt_work=$(realpath "$2")
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/scripts/lib/common.sh"
ensure_packages unzip
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-relink.XXXXXX")
trap 'rm -rf "$work"' EXIT
unzip -q "$companion" -d "$work"
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d)

file=$qt_work/source/src/widgets/widgets/qlineedit.cpp
marker='Undo the change of a relinked Qt'
grep -q 'QLineEdit::tr("&Undo")' "$file" ||
    { echo "$file has no Undo caption to change" >&2; exit 1; }
sed -i "s|QLineEdit::tr(\"&Undo\")|QLineEdit::tr(\"$marker\")|" "$file"
"$top/relink.sh" "$qt_work"

zip=$(find "$top" -path '*/dist/*' -name '*-windows-x86_64.zip')
unzip -q "$zip" '*/tarnwick.exe' -d "$work/relinked"
exe=$(find "$work/relinked" -name tarnwick.exe)
failures=0
grep -qaF "$marker" "$exe" ||
    { echo "the relinked tarnwick.exe lacks the changed caption"; failures=$((failures + 1)); }
if grep -qaF '&Undo' "$exe"; then
    echo "the relinked tarnwick.exe still has the old caption"; failures=$((failures + 1))
fi
compiled=$(grep -c 'Building CXX object' "$qt_work/build.log" || true)
echo "Qt units compiled again: $compiled"
[ "$compiled" -le 2 ] ||
    { echo "the change rebuilt more of Qt than the unit it touched"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "the companion's relink.sh linked tarnwick.exe with the changed Qt"
