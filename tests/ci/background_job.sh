#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# A CI step that fails while a background job runs (as .ci/run's Qt for Windows) must leave
# nothing behind: the job stands in for scripts/windows, which holds the cache's lock and starts
# a child (scripts/debian-root) that makes a folder, mounts into it (as root) and runs a long
# command; the child removes them on TERM. After the step, no process of the job may be left,
# nor its folder or mount, and the lock must be free, also where the step itself was started
# with TERM blocked or ignored.
set -euo pipefail
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$project_root/tests/harness/window_checks.sh" # check, finish

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mount_it=false
if [ "$(id -u)" -eq 0 ]; then mount_it=true; else echo "not root: the job mounts nothing"; fi

cat >"$work/child.sh" <<'CHILD'
set -euo pipefail
root=$1 mount_it=$2
cleanup() {
    if $mount_it; then umount "$root/mounted"; fi
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 143' TERM
mkdir -p "$root/mounted"
if $mount_it; then mount -t tmpfs stand-in "$root/mounted"; fi
# The long command starts before the step is told the child runs, so that the step's TERM finds
# it in the group: one forked just after the TERM would be missed, and the shell would wait for it.
sleep 1000 &
sleeper=$!
echo "$BASHPID" >"$root/../child.pid"
wait "$sleeper"
CHILD
cat >"$work/job.sh" <<'JOB'
set -euo pipefail
work=$1
exec 9>"$work/cache.lock"
flock 9
bash "$work/child.sh" "$work/root" "$2"
JOB
cat >"$work/ci_step.sh" <<'STEP'
set -euo pipefail
work=$1
source "$2/scripts/lib/background.sh"
background_start "$work/job.log" bash "$work/job.sh" "$work" "$3"
trap background_stop EXIT
echo "$background_pid" >"$work/job.pid"
until [ -s "$work/child.pid" ] && [ -d "$work/root/mounted" ]; do sleep 0.05; done
false # the failing step
STEP

# The step runs as CI's runner may start it: with TERM as by default, blocked, or ignored.
for caller in --default-signal=TERM --block-signal=TERM --ignore-signal=TERM; do
    rm -f "$work/child.pid" "$work/job.pid"
    status=0
    timeout 120 env "$caller" bash "$work/ci_step.sh" "$work" "$project_root" "$mount_it" ||
        status=$?
    check "$caller: the failing step fails" 1 "$status"
    job=$(cat "$work/job.pid")
    # Each one left with its state and where it waits, to show why it did not end.
    check "$caller: no process of the job is left" "" \
        "$(ps -e -o pgid=,pid=,stat=,wchan:24=,args= | awk -v job="$job" '$1 == job')"
    check "$caller: the job's child has ended" ended \
        "$(kill -0 "$(cat "$work/child.pid")" 2>/dev/null || echo ended)"
    check "$caller: the child's folder is removed" removed \
        "$([ -e "$work/root" ] || echo removed)"
    check "$caller: no mount is left" "" "$(grep -F " $work/" /proc/self/mountinfo || true)"
    check "$caller: the cache's lock is free" free \
        "$(flock -n "$work/cache.lock" true && echo free)"
done
finish
