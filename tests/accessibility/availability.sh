# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Where the announcement check can run, for the check itself and for scripts/test, which expects
# its skip where it cannot.
# announcement_unavailable   prints why the Qt in use sends no announcements and returns 0, or
#                            prints nothing and returns 1 where it does.
# shellcheck shell=bash

announcement_unavailable() {
    local version
    version=$(pkg-config --modversion Qt6Core 2>/dev/null) || version=unknown
    if [ "$(printf '%s\n' 6.8 "$version" | sort -V | head -n 1)" != 6.8 ]; then
        echo "window_accessibility_announcement: Qt $version has no announcements for screen" \
            "readers (QAccessibleAnnouncementEvent came with Qt 6.8), so tarnwick sends none"
        return 0
    fi
    return 1
}
