#!/usr/bin/env bash
# Runs per second of morbane-batch on a file of 100,000 ten-year lines.
# Usage: runs-per-second.sh PATH-TO-morbane-batch [--json|--readable] [LINES]
set -euo pipefail

program=${1:?give the path of the built morbane-batch}
form=${2:---json}
lines=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Deterministic values: a rising line with a small wobble, two decimals.
awk -v lines="$lines" 'BEGIN {
  seed = 7
  for (i = 0; i < lines; i++) {
    first = 1990 + i % 20
    printf "%d\t%d", first, first + 9
    for (k = 0; k < 10; k++) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      printf "\t%.2f", 100 + 3.7 * k + (seed / 2147483648) * 4 - 2
    }
    printf "\n"
  }
}' > "$work/input.txt"

arguments=()
[ "$form" = "--json" ] && arguments=(--json)

# The best of three, as the machine may be shared.
best_real=""
for attempt in 1 2 3; do
  TIMEFORMAT='%R %U %S'
  { time LC_ALL=C "$program" "${arguments[@]}" "$work/input.txt" > "$work/output" || [ $? -eq 1 ]; } 2> "$work/time"
  read -r real user sys < "$work/time"
  if [ -z "$best_real" ] || awk -v a="$real" -v b="$best_real" 'BEGIN { exit !(a < b) }'; then
    best_real=$real best_cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
  fi
done

awk -v n="$lines" -v r="$best_real" -v c="$best_cpu" -v f="$form" -v bytes="$(wc -c < "$work/output")" 'BEGIN {
  printf "morbane-batch %s: %d runs in %.3f s (%.3f s of CPU), %.0f runs/s (%.0f runs per CPU second), %.1f MB written\n",
         f, n, r, c, n / r, (c > 0 ? n / c : 0), bytes / 1e6
}'
