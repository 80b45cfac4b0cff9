#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Relinks tarnwick.exe with Qt as you have changed it, from this archive alone. Run it in the
# folder where the archive was unpacked, on Debian 13 or 12 (x86-64), as root or with sudo:
#
#   ./relink.sh [QT_WORK]        QT_WORK: where Qt is built (default: qt-work, beside this file)
#
# The first run unpacks tarnwick's source, installs the Debian packages that the build needs
# (through apt; on Debian 12 into a fresh Debian 13 root that it makes), unpacks Qt's source into
# QT_WORK/source (Debian's qt6-base from qt6-base/, with Debian's patches and tarnwick's
# applied), configures and builds it in QT_WORK/build with the configure line in
# qt6-base/configure-line.txt, installs it into QT_WORK/install, and links tarnwick.exe against
# it: tarnwick-@VERSION@/dist/tarnwick-@VERSION@-windows-x86_64.zip. Change any file under
# QT_WORK/source and run it again: only what the change touches is rebuilt, then Qt's library
# and tarnwick.exe. Nothing is downloaded but Debian packages. DEB_BUILD_OPTIONS= (empty) also
# runs tarnwick's tests under wine against your Qt; by default (nocheck) they are left out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(realpath -m "${1:-$here/qt-work}")
source_tree=$here/tarnwick-@VERSION@
[ -d "$source_tree" ] || tar -xJf "$here/tarnwick-@VERSION@.tar.xz" -C "$here"
cd "$source_tree"
TARNWICK_QT_SOURCE=$here/qt6-base TARNWICK_QT_WORK=$work \
    DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck} SOURCE_DATE_EPOCH=@SOURCE_DATE_EPOCH@ \
    scripts/windows
echo "relinked: $source_tree/dist/tarnwick-@VERSION@-windows-x86_64.zip"
