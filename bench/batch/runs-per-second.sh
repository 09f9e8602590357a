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
#
# "1+1" in JOBS is the yardstick for two threads: two --jobs 1 processes at
# once, each given half of the runs and a core of its own (the first two
# this script may use), timed from the start of both to the end of the
# later. It does the same work on the same two busy cores as --jobs 2, but
# without a thread waiting for another, so it shows what two cores of this
# machine give: two busy cores can be slower than one busy core (memory
# they share, one slower than the other), which --jobs 2 against --jobs 1
# counts against the program. With "1 2 1+1", each form ends with both
# ratios: --jobs 2 to --jobs 1, and --jobs 2 to the two processes. The
# halves cannot take work from each other, so a core held up for a while
# weighs more on them than on --jobs 2, and each pays the program's start
# (some 10 ms of CPU): a second ratio near 1 says that --jobs 2 gets all
# that two cores give. --report and --charts run on one thread whatever
# --jobs says.
set -euo pipefail

program=${1:?give the path of the built morbane-batch}
shift
forms=("$@")
[ ${#forms[@]} -gt 0 ] || forms=(--json)
lines=${RUNS:-100000}
read -r -a counts <<< "${JOBS:-default}"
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
# The halves for "1+1"; each table keeps the header.
half=$((lines / 2))
head -n "$half" "$work/lines.txt" > "$work/lines.a.txt"
tail -n +"$((half + 1))" "$work/lines.txt" > "$work/lines.b.txt"
{ head -n 1 "$work/table.txt"; sed -n "2,$((half + 1))p" "$work/table.txt"; } > "$work/table.a.txt"
{ head -n 1 "$work/table.txt"; tail -n +"$((half + 2))" "$work/table.txt"; } > "$work/table.b.txt"

# The cores this script may use, one by one: the halves' processes take the
# first two.
cores=()
if [[ " ${counts[*]} " == *" 1+1 "* ]]; then
  IFS=, read -r -a ranges <<< "$(taskset -cp $$ | sed 's/.*: //')"
  for range in "${ranges[@]}"; do
    for ((core = ${range%-*}; core <= ${range#*-}; core++)); do cores+=("$core"); done
  done
  if [ ${#cores[@]} -lt 2 ]; then
    echo "runs-per-second: 1+1 needs two cores; run it under taskset -c with two" >&2
    exit 2
  fi
fi

arguments=() first_half=() second_half=()
# Sets the array named third to the arguments of the form, reading the
# input named second: "" for all of it, ".a" or ".b" for a half, with a
# report or charts of its own.
# shellcheck disable=SC2034 # into names one of the arrays above
form_arguments() {
  local -n into=$3
  local input="$work/lines$2.txt" table="$work/table$2.txt"
  case $1 in
    --json) into=(--json "$input") ;;
    --readable) into=("$input") ;;
    --summary) into=(--summary "$input") ;;
    --table-summary) into=(--table --summary "$table") ;;
    --report) into=(--table --report "$work/report$2.html" "$table") ;;
    --charts) into=(--table --charts "$work/charts$2" "$table") ;;
    *) echo "runs-per-second: unknown form $1" >&2; exit 2 ;;
  esac
}

# Exit status 1 only says that some run failed, which these runs may.
run_whole() {
  LC_ALL=C "$program" "$@" "${arguments[@]}" > "$work/output" || [ $? -eq 1 ]
}

# Two --jobs 1 processes, each on half of the runs and its own core, timed
# from when both may start. Each waits at a gate (a named pipe) in a shell
# already on its core, which then starts it as this shell starts one
# process, so that the clock times the same start.
run_halves() {
  local first second
  mkfifo "$work/gate.a" "$work/gate.b"
  half_at_gate a "${first_half[@]}" & first=$!
  half_at_gate b "${second_half[@]}" & second=$!
  taskset -pc "${cores[0]}" "$first" > /dev/null
  taskset -pc "${cores[1]}" "$second" > /dev/null
  exec 3> "$work/gate.a" 4> "$work/gate.b"
  { time { exec 3>&- 4>&-; wait "$first" || [ $? -eq 1 ]; wait "$second" || [ $? -eq 1 ]; }; } 2> "$work/time"
  rm "$work"/gate.*
}

# The program is this shell's child (the || keeps the shell from becoming
# it), as one process is this script's.
half_at_gate() {
  read -r _ < "$work/gate.$1" || true
  LC_ALL=C "$program" --jobs 1 "${@:2}" > "$work/output.$1" || return
}

for form in "${forms[@]}"; do
  form_arguments "$form" "" arguments
  form_arguments "$form" .a first_half
  form_arguments "$form" .b second_half
  declare -A best_real=() best_cpu=() written=()
  # The best of several, as the machine may be shared.
  for ((attempt = 1; attempt <= ${ATTEMPTS:-3}; attempt++)); do
    for count in "${counts[@]}"; do
      # The last attempt's output goes before the clock starts: truncating
      # it in the redirection (or the tool, its report) would time the
      # kernel freeing some 200 MB of cached pages (some 50 ms here), which
      # is no part of the tool's work; and charts written over the last
      # attempt's cost more than new ones, so each attempt begins afresh.
      rm -rf "$work"/output* "$work"/report*.html "$work"/charts*
      TIMEFORMAT='%R %U %S'
      case $count in
        default) { time run_whole; } 2> "$work/time" ;;
        1+1) run_halves ;;
        *) { time run_whole --jobs "$count"; } 2> "$work/time" ;;
      esac
      read -r real user sys < "$work/time"
      read -r "written[$count]" _ < <(wc -c "$work"/output* | tail -n 1)
      if [ -z "${best_real[$count]:-}" ] || awk -v a="$real" -v b="${best_real[$count]}" 'BEGIN { exit !(a < b) }'; then
        best_real[$count]=$real best_cpu[$count]=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
      fi
    done
  done
  for count in "${counts[@]}"; do
    case $count in
      default) label=$form ;;
      1+1) label="$form --jobs 1+1 (two processes, half the runs each)" ;;
      *) label="$form --jobs $count" ;;
    esac
    awk -v n="$lines" -v r="${best_real[$count]}" -v c="${best_cpu[$count]}" -v f="$label" \
        -v bytes="${written[$count]}" 'BEGIN {
      printf "morbane-batch %s: %d runs in %.3f s (%.3f s of CPU), %.0f runs/s (%.0f runs per CPU second), %.1f MB written\n",
             f, n, r, c, n / r, (c > 0 ? n / c : 0), bytes / 1e6
    }'
  done
  if [ -n "${best_real[1]:-}" ] && [ -n "${best_real[2]:-}" ] && [ -n "${best_real[1+1]:-}" ]; then
    awk -v f="$form" -v one="${best_real[1]}" -v two="${best_real[2]}" -v pair="${best_real[1+1]}" 'BEGIN {
      printf "morbane-batch %s: --jobs 2 runs %.2f times as many runs/s as --jobs 1, %.2f times as many as two processes\n",
             f, one / two, pair / two
    }'
  fi
  unset best_real best_cpu written
done
