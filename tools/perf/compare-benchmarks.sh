#!/usr/bin/env bash
# Compares two builds of the benchmarks on one machine at one time: each group of benchmarks runs in a process
# of its own, the two programs taking turns, for several rounds, so that both meet the same load. Prints, for
# each benchmark, the median over the rounds of each program's median wall time and processor time, and the
# second program's as a fraction of the first's. On a machine that other work shares, the processor times are
# the steadier measure.
#
#   bash tools/perf/compare-benchmarks.sh OLD_TARNWICK_BENCH NEW_TARNWICK_BENCH [ROUNDS] [FILTER]
#
# Both programs are built as tools/perf/run-benchmarks.sh builds them (RelWithDebInfo). A benchmark that only
# one of them has is shown with a dash for the other. FILTER (a regular expression) picks the groups to run.
set -euo pipefail

old=${1:?usage: compare-benchmarks.sh OLD_TARNWICK_BENCH NEW_TARNWICK_BENCH [ROUNDS] [FILTER]}
new=${2:?usage: compare-benchmarks.sh OLD_TARNWICK_BENCH NEW_TARNWICK_BENCH [ROUNDS] [FILTER]}
rounds=${3:-3}
filter=${4:-.}
readonly GROUPS_IN_OWN_PROCESSES=(DensestLessonFrame 4096LabelFrame ColumnTransform 'Dispatcher|Record')

results=$(mktemp)
trap 'rm -f "$results"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= rounds; round++)); do
    for which in old new; do
        program=$old
        [[ "$which" == new ]] && program=$new
        for group in "${GROUPS_IN_OWN_PROCESSES[@]}"; do
            [[ "$group" =~ $filter ]] || continue
            # "NAME_median  WALL UNIT  CPU UNIT  ITERATIONS …", as the console shows it.
            QT_QPA_PLATFORM=offscreen "$program" --benchmark_filter="$group" --benchmark_repetitions=5 \
                --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
                --benchmark_color=false 2>/dev/null | awk -v which="$which" '
                    $1 ~ /_median$/ { sub(/\/real_time_median$/, "", $1); print which, $1, $2, $4, $3 }' \
                >>"$results"
        done
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

awk '
    function median(list,    n, values, i, j, t) {
        n = split(list, values, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (values[j] + 0 < values[i] + 0) { t = values[i]; values[i] = values[j]; values[j] = t }
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    { wall[$2, $1] = wall[$2, $1] " " $3; cpu[$2, $1] = cpu[$2, $1] " " $4; unit[$2] = $5; names[$2] }
    END {
        printf "%-62s %5s %11s %11s %6s %11s %11s %6s\n", "benchmark", "unit", "wall old", "wall new", "new/old", "cpu old", "cpu new", "new/old"
        for (name in names) {
            wo = (name SUBSEP "old") in wall ? median(wall[name, "old"]) : ""
            wn = (name SUBSEP "new") in wall ? median(wall[name, "new"]) : ""
            co = (name SUBSEP "old") in cpu ? median(cpu[name, "old"]) : ""
            cn = (name SUBSEP "new") in cpu ? median(cpu[name, "new"]) : ""
            printf "%-62s %5s %11s %11s %6s %11s %11s %6s\n", name, unit[name],
                wo == "" ? "-" : sprintf("%.4g", wo), wn == "" ? "-" : sprintf("%.4g", wn),
                wo == "" || wn == "" ? "-" : sprintf("%.2f", wn / wo),
                co == "" ? "-" : sprintf("%.4g", co), cn == "" ? "-" : sprintf("%.4g", cn),
                co == "" || cn == "" ? "-" : sprintf("%.2f", cn / co)
        }
    }' "$results" | sort
