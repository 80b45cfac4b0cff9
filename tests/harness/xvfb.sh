# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A private X server for the scripts and tests that show the window where there is no screen.
# Not xvfb-run: that runs one command under a server, while these start the program several
# times in one script and drive it from outside, and run many at once (CTest in parallel), where
# xvfb-run -a guesses a free display and retries, but Xvfb -displayfd picks one itself.
# Usage:  source tests/harness/xvfb.sh
#         trap xvfb_stop EXIT      # or call it from your own cleanup; it is safe to call twice
#         xvfb_start               # exports DISPLAY, XAUTHORITY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM
# shellcheck shell=bash

xvfb_pid=""
xvfb_dir=""

xvfb_start() {
    xvfb_remove_stale
    xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-xvfb.XXXXXX")
    echo "$$" >"$xvfb_dir/owner"
    # The server accepts every cookie in its -auth file whatever display the entry names, so the
    # cookie can be made before the server has picked its display number.
    local cookie
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    touch "$xvfb_dir/server.auth" "$xvfb_dir/client.auth" # xauth warns about missing files
    xauth -q -f "$xvfb_dir/server.auth" add :0 . "$cookie"

    # -displayfd: the server picks a free display and writes its number once it takes connections.
    # -noreset: by default the server resets when its last client leaves, and a program that
    # connects meanwhile (after a short-lived xdotool, xclip or bus launcher) is refused.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$xvfb_dir/server.auth" \
        3>"$xvfb_dir/display" 2>"$xvfb_dir/xvfb.log" &
    xvfb_pid=$!

    local tries=0
    until grep -q '^[0-9]' "$xvfb_dir/display" 2>/dev/null; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $((tries += 1)) -gt 100 ]; then
            echo "xvfb.sh: Xvfb did not start:" >&2
            cat "$xvfb_dir/xvfb.log" >&2
            xvfb_stop
            return 1
        fi
        sleep 0.1
    done

    DISPLAY=":$(head -n 1 "$xvfb_dir/display")"
    export DISPLAY
    export XAUTHORITY="$xvfb_dir/client.auth"
    xauth -q add "$DISPLAY" . "$cookie"
    # Qt wants a private runtime directory, and must not choose Wayland when the caller has one.
    export XDG_RUNTIME_DIR="$xvfb_dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

xvfb_stop() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
    if [ -n "$xvfb_dir" ]; then
        rm -rf "$xvfb_dir"
        xvfb_dir=""
    fi
}

# A run that was killed outright (CTest's timeout kills the whole process tree) never ran its
# trap, so its folder stays behind. Removes those whose owning shell has ended; the folder of a
# run still going, or one without an owner file, is left alone.
xvfb_remove_stale() {
    local dir owner
    for dir in "${TMPDIR:-/tmp}"/tarnwick-xvfb.*; do
        [ -O "$dir" ] || continue
        owner=$(cat "$dir/owner" 2>/dev/null) || continue
        [[ $owner =~ ^[0-9]+$ ]] || continue
        kill -0 "$owner" 2>/dev/null || rm -rf "$dir"
    done
}
