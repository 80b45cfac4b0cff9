#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# The companion's relinking route, run again as a user runs it after changing Qt: its relink.sh,
# unchanged, on a Qt work folder that has been built once (its source and build folder, as a
# first relink.sh or a cold build with TARNWICK_KEEP_QT_BUILD=1 leaves them), after a one-line
# change in Qt's source: the name that shortcuts give the Ctrl key, which the fields' context
# menu shows ("Undo Ctrl+Z"). The rebuild must compile only the changed file (in its unity unit)
# and make only its library and tarnwick.exe again; the relinked tarnwick.exe must carry the
# change and run under wine (the zip's smoke run). The changed line is put back at the end, so the folder can be
# used again (its next build compiles that file once more).
# Run it on Debian 13 (CI runs it in a fresh root); it installs what it needs.
# Usage: relink_changed_qt.sh COMPANION.zip QT_WORK
set -euo pipefail
companion=$(realpath "$1")
qt_work=$(realpath "$2")
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/scripts/lib/common.sh"
source "$project_root/tests/harness/xvfb.sh"
# What unpacks the companion, as a user has it before the steps; what relink.sh installs; the
# smoke run's X server, its drivers and wine. The check's time is counted from here.
ensure_packages unzip xz-utils "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
SECONDS=0

changed=$qt_work/source/src/gui/kernel/qkeysequence.cpp
original='QCoreApplication::translate("QShortcut", "Ctrl") : QString::fromLatin1("Ctrl")'
marker='Ctrl of a relinked Qt'
[ -f "$qt_work/build/build.ninja" ] ||
    { echo "$qt_work holds no configured Qt build folder (build/build.ninja)" >&2; exit 1; }
grep -qF "$original" "$changed" ||
    { echo "$changed has no line naming the Ctrl key to change" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-relink.XXXXXX")
cp "$changed" "$work/unchanged.cpp"
wine_prefix=$work/wineprefix wine_log=$work/wine.log
# start_wine and stop_wine, for the smoke run's prefix
source "$project_root/scripts/lib/windows_wine.sh"
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    # Written anew rather than moved back: a newer file than the object built from the change.
    cat "$work/unchanged.cpp" >"$changed"
    stop_wine
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
# That line alone (another names the key for reading shortcuts).
sed -i "\\|$original| s|${original%% :*}|QCoreApplication::translate(\"QShortcut\", \"$marker\")|" \
    "$changed"

unzip -q "$companion" -d "$work"
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name '*-source')
echo "== $(basename "$top")/relink.sh $qt_work"
started=$SECONDS
"$top/relink.sh" "$qt_work"
echo "== relink.sh took $((SECONDS - started)) s"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# What ninja did, from its log: "[N/TOTAL] what", one step a line.
steps=$(grep -E '^\[[0-9]+/[0-9]+\] ' "$qt_work/build.log" || true)
echo "== Qt's build ran $(wc -l <<<"$steps") steps:"
echo "$steps"
# QtGui is a unity build: the object is that of the unit that includes the file, or the file's
# own where it is compiled alone.
unit=$(grep -lF "src/gui/kernel/qkeysequence.cpp" \
    "$qt_work"/build/src/gui/CMakeFiles/Gui.dir/Unity/unity_*_cxx.cxx 2>/dev/null | head -n 1 || true)
if [ -n "$unit" ]; then
    object="/Unity/$(basename "$unit")"
else
    object=/kernel/qkeysequence.cpp
fi
compiled=$(grep -c 'Building CXX object' <<<"$steps" || true)
if [ "$compiled" -ne 1 ] || ! grep -qF "$object.obj" <<<"$steps"; then
    fail "Qt compiled $compiled objects; only that of the changed qkeysequence.cpp" \
        "($object) was to be compiled"
fi
libraries=$(sed -n 's/.*Linking CXX static library //p' <<<"$steps" | paste -sd ' ')
[ "$libraries" = lib/libQt6Gui.a ] ||
    fail "Qt made the libraries '$libraries' again; only lib/libQt6Gui.a was to be made"

zip=$(find "$top" -path '*/dist/*' -name '*-windows-x86_64.zip')
unzip -q "$zip" '*/tarnwick.exe' -d "$work/relinked"
exe=$(find "$work/relinked" -name tarnwick.exe)
if grep -qaF "$marker" "$exe"; then
    echo "the relinked tarnwick.exe carries the changed name of the Ctrl key"
else
    fail "the relinked tarnwick.exe lacks the changed name of the Ctrl key"
fi

echo "== the relinked zip's tarnwick.exe under wine"
xvfb_start
# A prefix set up before the program starts, as the release's smoke run has it, so that both
# meet the same wine: a new prefix goes on setting itself up while its first program runs.
start_wine
started=$SECONDS
"$project_root/tests/windows/smoke_run.sh" "$zip" "$wine_prefix" || fail "the smoke run"
echo "== the smoke run took $((SECONDS - started)) s"
[ "$failures" -eq 0 ] || exit 1
echo "the companion's relink.sh rebuilt only the changed file of Qt and linked tarnwick.exe" \
    "with it (in $SECONDS s, its packages installed)"
