# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# Start-up rounds: each program started once a round, in an order that turns each round, timed
# by map_timer; the report pairs each program with the floor round by round, so that a busy
# moment of the machine, which slows one whole round, cancels out of the ratios.
# Sourced by bench/startup.sh and bench/windows_startup.sh, which set:
#   map_timer   the map_timer program
#   map_timer_options  an array: its options (may be unset)
#   runner      an array: the command that each program is started with (may be empty)
#   results     a scratch folder
# shellcheck shell=bash disable=SC2154 # set by the sourcing script

# run_rounds RUNS LABEL=PROGRAM...: one untimed start of each (the page cache), then RUNS rounds.
run_rounds() {
    local runs=$1 round index count entry timing
    shift
    local entries=("$@")
    count=${#entries[@]}
    for entry in "${entries[@]}"; do
        "$map_timer" "${map_timer_options[@]}" --wait 600 "${runner[@]}" "${entry#*=}" >/dev/null
    done
    for round in $(seq "$runs"); do
        for index in $(seq 0 $((count - 1))); do
            entry=${entries[$(((index + round) % count))]}
            # A start that maps no window (wine ends one at once in a few hundred) is left out,
            # and with it that round's ratios of the program.
            timing=$("$map_timer" "${map_timer_options[@]}" "${runner[@]}" "${entry#*=}") ||
                { echo "round $round: ${entry%%=*} mapped no window; left out" >&2; continue; }
            printf 'round=%s %s\n' "$round" "$timing" >>"$results/${entry%%=*}"
        done
    done
}

# report FLOOR LABEL...: each program's medians, and its ratios to FLOOR taken round by round,
# as their median with the quartiles around it.
report() {
    local floor=$1 label
    shift
    printf '%-18s %9s %9s %11s   %-24s %-24s %-24s\n' program "map ms" "cpu ms" "VmHWM kB" \
        "map/floor (q1-q3)" "cpu/floor (q1-q3)" "VmHWM/floor (q1-q3)"
    for label in "$@"; do
        awk -v label="$label" -f "$(dirname "${BASH_SOURCE[0]}")/startup_report.awk" \
            "$results/$floor" "$results/$label"
    done
}
