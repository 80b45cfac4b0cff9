# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A background job that is ended whole, with every process it started (a child's child too, such
# as the scripts/debian-root that scripts/windows starts), however its caller ends: it runs in a
# session of its own, and the whole process group is stopped and waited for.
# Usage:  source scripts/lib/background.sh
#         background_start LOG COMMAND...  # COMMAND in the background, output to LOG; its pid,
#                                          # also its process group's id, in background_pid
#         trap background_stop EXIT        # or call it from your own clean-up; safe twice
#         background_wait                  # waits for it to end by itself; its status
# shellcheck shell=bash

background_pid=""

background_start() { # LOG COMMAND...
    local log=$1
    shift
    # Without job control a background child is no group leader, so setsid makes the new session
    # in place (no fork): its pid is the session's and the group's id.
    # The job's clean-up runs on TERM, so it gets TERM even where the caller blocks or ignores it
    # (some CI runners start their jobs with TERM blocked, which every child inherits).
    exec_with_default_signals setsid "$@" >"$log" 2>&1 </dev/null &
    background_pid=$!
}

# Replaces the shell (here the background job's own) with COMMAND, with TERM, INT and HUP
# unblocked and handled as by default. A shell cannot do this itself: a signal ignored when a
# shell starts cannot be trapped, and a blocked one stays blocked.
exec_with_default_signals() { # COMMAND...
    exec perl -MPOSIX -e '
        my @signals = (SIGTERM, SIGINT, SIGHUP);
        $SIG{$_} = "DEFAULT" for qw(TERM INT HUP);
        sigprocmask(SIG_UNBLOCK, POSIX::SigSet->new(@signals)) or die "sigprocmask: $!\n";
        exec { $ARGV[0] } @ARGV or die "$ARGV[0]: $!\n";
    ' -- "$@"
}

# Sends TERM to the whole group, so that every process runs its own clean-up (a root unmounted
# and removed, a lock let go), waits up to 60 s for all of them to end, then kills what is left.
background_stop() {
    [ -n "$background_pid" ] || return 0
    local tries=0
    kill -TERM -- "-$background_pid" 2>/dev/null || true
    while kill -0 -- "-$background_pid" 2>/dev/null && [ $((tries += 1)) -le 600 ]; do
        sleep 0.1
    done
    kill -KILL -- "-$background_pid" 2>/dev/null || true
    wait "$background_pid" 2>/dev/null || true
    # The others are not this shell's children: they are gone once the group is.
    tries=0
    while kill -0 -- "-$background_pid" 2>/dev/null && [ $((tries += 1)) -le 100 ]; do
        sleep 0.1
    done
    background_pid=""
}

# Waits for the job to end by itself, ends what it left running, and returns the job's status.
background_wait() {
    local status=0
    wait "$background_pid" || status=$?
    background_stop
    return "$status"
}
