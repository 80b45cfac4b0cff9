# SPDX-FileCopyrightText: 2026 the tarnwick developers
# SPDX-License-Identifier: MIT
# One row of the start-up report: the floor's rounds (first file) against a program's (second
# file), lines of "round=N map_ms=... cpu_ms=... vmhwm_kb=...". Prints the program's medians and,
# for each figure, the median of its per-round ratios to the floor with their quartiles.
function field(key,    found) {
    if (!match($0, key "=[0-9.]+")) return -1
    return substr($0, RSTART + length(key) + 1, RLENGTH - length(key) - 1) + 0
}
function quantile(values, n, q,    i, j, t, p, k) {
    for (i = 2; i <= n; i++)
        for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
            t = values[j]; values[j] = values[j - 1]; values[j - 1] = t
        }
    p = 1 + (n - 1) * q; k = int(p)
    return k >= n ? values[n] : values[k] + (p - k) * (values[k + 1] - values[k])
}
function median_of(key,    values, n, round) {
    n = 0
    for (round in rounds) values[++n] = own[key, round]
    return quantile(values, n, 0.5)
}
function ratios(key,    values, n, round, m, q1, q3) {
    n = 0
    for (round in rounds)
        if ((key, round) in floor && floor[key, round] > 0) values[++n] = own[key, round] / floor[key, round]
    m = quantile(values, n, 0.5); q1 = quantile(values, n, 0.25); q3 = quantile(values, n, 0.75)
    return sprintf("%.3fx (%.3f-%.3f)", m, q1, q3)
}
BEGIN { split("map_ms cpu_ms vmhwm_kb", keys, " ") }
FNR == 1 { file++ }
{
    round = field("round")
    for (k = 1; k <= 3; k++) {
        if (file == 1) floor[keys[k], round] = field(keys[k])
        else own[keys[k], round] = field(keys[k])
    }
    if (file == 2) rounds[round] = 1
}
END {
    printf "%-18s %9.1f %9.1f %11d   %-24s %-24s %-24s\n", label, median_of("map_ms"),
           median_of("cpu_ms"), median_of("vmhwm_kb"), ratios("map_ms"), ratios("cpu_ms"),
           ratios("vmhwm_kb")
}
