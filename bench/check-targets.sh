#!/usr/bin/env bash
# Runs every benchmark that has a speed target and prints each figure beside
# its target, so that a change can be checked against them before it is
# committed. It measures and does not gate: it always exits 0.
#   bench/check-targets.sh [X87_BUILD [SOFT_BUILD [SITE]]]
# The builds it needs (a missing one leaves its rows "not measured"):
#   X87_BUILD (default build-x87): the window, the batch tool and bench_core
#     with the hardware extended type:
#       cmake -S . -B build-x87 -DMORBANE_BENCH=ON && cmake --build build-x87 \
#         --target morbane minimal-memo x11-window-tool morbane-batch bench_core
#   SOFT_BUILD (default build-soft): bench_core with the software extended type:
#       cmake -S . -B build-soft -DMORBANE_SOFT_EXTENDED=ON -DMORBANE_BENCH=ON \
#         && cmake --build build-soft --target bench_core
#   SITE (default build-web/site): the page, from bash scripts/build-web.sh
# Each benchmark runs pinned with taskset to the two cores in CORES (e.g.
# CORES=2,3; by default the last two this script may use), bench_core to the
# first of them; a quiet machine gives figures worth comparing. QUICK=1 runs
# each with small counts, to check that the whole chain works; its figures
# mean nothing.
set -uo pipefail
# The folders given are taken from where the script is started, the
# defaults from the sources' top folder.
given=()
for folder in "$@"; do given+=("$(realpath -m "$folder")"); done
cd "$(dirname "$0")/.." || exit 0
x87=${given[0]:-build-x87}
soft=${given[1]:-build-soft}
site=${given[2]:-build-web/site}
quick=${QUICK:-}
# The rounds of the start-up ratio and of the core runs.
startup_rounds=11 core_rounds=5
[ -n "$quick" ] && startup_rounds=3 core_rounds=1

if [ -z "${CORES:-}" ]; then
  usable=()
  IFS=, read -r -a ranges <<< "$(taskset -cp $$ | sed 's/.*: //')"
  for range in "${ranges[@]}"; do
    for ((core = ${range%-*}; core <= ${range#*-}; core++)); do usable+=("$core"); done
  done
  if [ ${#usable[@]} -ge 2 ]; then
    CORES=${usable[-2]},${usable[-1]}
  else
    CORES=${usable[0]}
  fi
fi
first_core=${CORES%%,*}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The table's rows, each with its target: a name, the figure, the target as
# shown, and how the figure meets it ("max", "below" or "min" the number).
# Each benchmark fills now[name]; a row left empty was not measured.
targets=(
  "startup-time|window start-up time vs a minimal memo|at most 1.05x|max|1.05"
  "startup-memory|window start-up memory vs a minimal memo|at most 1.05x|max|1.05"
  "paint|page first paint vs a blank page|at most 1.5x|max|1.5"
  "display|page run display, runs 1-5, slowest|under 3 ms|below|3"
  "core-x87|one 30-year core run, x87|under 250 ns|below|250"
  "core-soft|software extended vs x87, same run|at most 1.25x|max|1.25"
  "json-jobs|--json, --jobs 2 vs --jobs 1 on two cores|at least 1.85x|min|1.85"
  "json-one|--json, one core|at least 200000 rows/s|min|200000"
)
declare -A now=()
missing=()

# Runs a benchmark script, showing its output as it goes and keeping it in
# the file named first for the figures to be read from.
run_logged() {
  local log=$1
  shift
  echo "== $*"
  "$@" 2>&1 | tee "$log"
  return "${PIPESTATUS[0]}"
}

# The window's start-up against a minimal Qt program with one memo.
if [ -x "$x87/src/shell/morbane" ] && [ -x "$x87/bench/startup/minimal-memo" ] \
  && [ -x "$x87/tests/shell/x11/x11-window-tool" ]; then
  run_logged "$work/startup" taskset -c "$CORES" bash bench/startup/startup-ratio.sh "$x87" "$startup_rounds"
  time_ratio=$(sed -n 's/^time ratio: \([0-9.]*\).*/\1/p' "$work/startup")
  memory_ratio=$(sed -n 's/^memory ratio: \([0-9.]*\).*/\1/p' "$work/startup")
  now[startup-time]=${time_ratio:+${time_ratio}x}
  now[startup-memory]=${memory_ratio:+${memory_ratio}x}
else
  missing+=("the window's start-up: build morbane, minimal-memo and x11-window-tool in $x87")
fi

# The page's first paint and a run's display.
if [ -f "$site/index.html" ]; then
  LOADS=${quick:+2} RUNS=${quick:+10} run_logged "$work/web" taskset -c "$CORES" bash bench/web/measure.sh "$site"
  paint_ratio=$(sed -n 's/^First paint, module ready:.* ratio \([0-9.]*\) .*/\1/p' "$work/web")
  slowest=$(sed -n "s/^A run's display after its last answer, runs 1-5: \([0-9., ]*\) ms.*/\1/p" "$work/web" \
    | tr ', ' '\n' | grep . | sort -g | tail -n 1)
  now[paint]=${paint_ratio:+${paint_ratio}x}
  now[display]=${slowest:+$slowest ms}
else
  missing+=("the page: bash scripts/build-web.sh (or give the site's folder)")
fi

# One 30-year core run in each extended type, alternated; the best of each.
# Prints the run's time in nanoseconds.
core_run() {
  local min_time=${quick:+0.01}
  taskset -c "$first_core" "$1/bench/core/bench_core" --benchmark_filter='^BM_RunWithoutTexts$' \
    --benchmark_format=json --benchmark_min_time="${min_time:-0.5}" 2> /dev/null \
    | jq -r '.benchmarks[0] | .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit])'
}
best() { sort -g | head -n 1; }
x87_times=() soft_times=()
have_soft=
[ -x "$soft/bench/core/bench_core" ] && have_soft=1
if [ -x "$x87/bench/core/bench_core" ]; then
  echo "== bench_core BM_RunWithoutTexts on core $first_core: $x87${have_soft:+ and $soft, alternated}"
  for ((round = 1; round <= core_rounds; round++)); do
    x87_times+=("$(core_run "$x87" | awk 'NF { printf "%.1f", $1 }')")
    [ -n "$have_soft" ] && soft_times+=("$(core_run "$soft" | awk 'NF { printf "%.1f", $1 }')")
  done
  x87_ns=$(printf '%s\n' "${x87_times[@]}" | grep . | best)
  echo "x87: ${x87_times[*]} ns"
  now[core-x87]=${x87_ns:+$(printf '%.0f' "$x87_ns") ns}
  if [ -n "$have_soft" ]; then
    echo "software: ${soft_times[*]} ns"
    soft_ns=$(printf '%s\n' "${soft_times[@]}" | grep . | best)
    soft_ratio=
    [ -n "$soft_ns" ] && [ -n "$x87_ns" ] && soft_ratio=$(awk -v a="$soft_ns" -v b="$x87_ns" 'BEGIN { printf "%.2f", a / b }')
    now[core-soft]=${soft_ratio:+${soft_ratio}x}
  else
    missing+=("the software extended type: bench_core in $soft (see the top of this script)")
  fi
else
  missing+=("the core run: bench_core in $x87 (-DMORBANE_BENCH=ON)")
fi

# --json on ten-year rows with one thread and with two, on two cores.
if [ -x "$x87/tools/batch/morbane-batch" ]; then
  RUNS=${quick:+10000} ATTEMPTS=${quick:+1} JOBS="1 2" run_logged "$work/batch" \
    taskset -c "$CORES" bash bench/batch/runs-per-second.sh "$x87/tools/batch/morbane-batch" --json
  per_second() { sed -n "s/^morbane-batch --json --jobs $1: .* s of CPU), \([0-9]*\) runs\/s.*/\1/p" "$work/batch"; }
  one=$(per_second 1)
  two=$(per_second 2)
  jobs_ratio=
  [ -n "$one" ] && [ -n "$two" ] && jobs_ratio=$(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')
  [[ $CORES == *,* ]] || jobs_ratio=
  now[json-jobs]=${jobs_ratio:+${jobs_ratio}x}
  now[json-one]=${one:+$one rows/s}
else
  missing+=("the batch tool: morbane-batch in $x87")
fi

echo
[ -n "$quick" ] && echo "QUICK=1: small counts; these figures only show that each benchmark ran."
echo "Pinned to cores $CORES."
printf '%-44s | %-14s | %-22s | %s\n' figure now target verdict
for entry in "${targets[@]}"; do
  IFS='|' read -r name figure target compare limit <<< "$entry"
  figure_now=${now[$name]:-}
  if [ -z "$figure_now" ]; then
    figure_now="not measured" verdict="-"
  else
    verdict=$(awk -v now="${figure_now%%[x ]*}" -v limit="$limit" -v compare="$compare" 'BEGIN {
      met = (compare == "max") ? now <= limit : (compare == "below") ? now < limit : now >= limit
      print met ? "met" : "not met"
    }')
  fi
  printf '%-44s | %-14s | %-22s | %s\n' "$figure" "$figure_now" "$target" "$verdict"
done
for need in "${missing[@]}"; do echo "not measured, $need"; done
exit 0
