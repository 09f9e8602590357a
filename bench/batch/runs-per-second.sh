#!/usr/bin/env bash
# Runs per second of morbane-batch on 100,000 ten-year runs, in each form
# asked for: --json, --readable, --summary (the lines, summarised) and
# --table-summary (the same runs as a table of series: a header of years,
# then a label and ten values per row, with --table --summary), --report
# and --charts (the table's runs as a report, and as one SVG file per run).
# Usage: runs-per-second.sh PATH-TO-morbane-batch [FORM...] (default --json)
# RUNS chooses the number of runs. JOBS, a list of thread counts such as
# "1 2", runs each form with --jobs set to each in turn, alternating them
# from attempt to attempt so that a change in the machine's load reaches
# every count alike; without it the program's default is used. Each is
# timed ATTEMPTS times (default 3) and the best is shown; a busier machine
# wants more.
set -euo pipefail

program=${1:?give the path of the built morbane-batch}
shift
forms=("$@")
[ ${#forms[@]} -gt 0 ] || forms=(--json)
lines=${RUNS:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Deterministic values: a rising line with a small wobble, two decimals.
# The same values go into both inputs; the table's rows all take the
# header's period, so its lines do too.
awk -v lines="$lines" -v lines_file="$work/lines.txt" -v table_file="$work/table.txt" 'BEGIN {
  seed = 7
  printf "region" > table_file
  for (k = 0; k < 10; k++) printf "\t%d", 1990 + k > table_file
  printf "\n" > table_file
  for (i = 0; i < lines; i++) {
    printf "1990\t1999" > lines_file
    printf "region %d", i > table_file
    for (k = 0; k < 10; k++) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      value = sprintf("%.2f", 100 + 3.7 * k + (seed / 2147483648) * 4 - 2)
      printf "\t%s", value > lines_file
      printf "\t%s", value > table_file
    }
    printf "\n" > lines_file
    printf "\n" > table_file
  }
}'

for form in "${forms[@]}"; do
  case $form in
    --json) arguments=(--json "$work/lines.txt") ;;
    --readable) arguments=("$work/lines.txt") ;;
    --summary) arguments=(--summary "$work/lines.txt") ;;
    --table-summary) arguments=(--table --summary "$work/table.txt") ;;
    --report) arguments=(--table --report "$work/report.html" "$work/table.txt") ;;
    --charts) rm -rf "$work/charts"; arguments=(--table --charts "$work/charts" "$work/table.txt") ;;
    *) echo "runs-per-second: unknown form $form" >&2; exit 2 ;;
  esac
  read -r -a counts <<< "${JOBS:-default}"
  declare -A best_real=() best_cpu=()
  # The best of several, as the machine may be shared.
  for ((attempt = 1; attempt <= ${ATTEMPTS:-3}; attempt++)); do
    for count in "${counts[@]}"; do
      jobs=()
      [ "$count" = default ] || jobs=(--jobs "$count")
      # The last attempt's output goes before the clock starts: truncating
      # it in the redirection (or the tool, its report) would time the
      # kernel freeing some 200 MB of cached pages (some 50 ms here), which
      # is no part of the tool's work.
      rm -f "$work/output" "$work/report.html"
      TIMEFORMAT='%R %U %S'
      { time LC_ALL=C "$program" "${jobs[@]}" "${arguments[@]}" > "$work/output" || [ $? -eq 1 ]; } 2> "$work/time"
      read -r real user sys < "$work/time"
      if [ -z "${best_real[$count]:-}" ] || awk -v a="$real" -v b="${best_real[$count]}" 'BEGIN { exit !(a < b) }'; then
        best_real[$count]=$real best_cpu[$count]=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
      fi
    done
  done
  for count in "${counts[@]}"; do
    label=$form
    [ "$count" = default ] || label="$form --jobs $count"
    awk -v n="$lines" -v r="${best_real[$count]}" -v c="${best_cpu[$count]}" -v f="$label" \
        -v bytes="$(wc -c < "$work/output")" 'BEGIN {
      printf "morbane-batch %s: %d runs in %.3f s (%.3f s of CPU), %.0f runs/s (%.0f runs per CPU second), %.1f MB written\n",
             f, n, r, c, n / r, (c > 0 ? n / c : 0), bytes / 1e6
    }'
  done
  unset best_real best_cpu
done
