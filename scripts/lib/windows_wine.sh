# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A private wine prefix, with one wine server for every Windows program run in it, and the
# settings of wine that the Windows scripts change. Sourced by scripts/windows and
# bench/windows_startup.sh after common.sh, which set:
#   wine_prefix  the prefix's folder
#   wine_log     the file that wine's own output goes to
# shellcheck shell=bash disable=SC2154 # set by the sourcing script

wine_run() { "$project_root/scripts/wine-run" "$wine_prefix" "$@" </dev/null >>"$wine_log" 2>&1; }
stop_wine() { WINEPREFIX=$wine_prefix wineserver --kill 2>/dev/null || true; }

# One wine server, with wine's own services, for every Windows program run in the prefix,
# started with none of our output: a service that a test's wine started would hold that test's
# output open, and CTest would wait for it. A new prefix goes on setting itself up (its
# registry, fonts, services) after wineboot has returned: wait until the last of its programs
# has ended and the server has gone, so that no timing includes it, and only then start the one
# server that the rest shares, with its services.
start_wine() {
    mkdir -p "$wine_prefix"
    wine_run wineboot --init
    restart_wine
}

# Waits until the prefix's server has gone, then starts the one server, with its services.
restart_wine() {
    WINEPREFIX=$wine_prefix wineserver --wait 2>/dev/null || true
    WINEPREFIX=$wine_prefix wineserver --persistent
    wine_run wineboot
}

# Whether wine leaves its windows to a window manager (Y, its default) or places and focuses
# them itself (N; its windows are then override-redirect).
wine_managed_windows() { wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$1" /f; }
# The Windows version wine reports to programs, and with it the style Qt picks (win10, win11).
wine_windows_version() { wine_run winecfg -v "$1"; }
# The screen's dots per inch, as the Display settings' scale sets it (96 is 100 %). Wine reads
# it when its server starts, so the server starts again.
wine_dpi() {
    wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
    stop_wine
    restart_wine
}
