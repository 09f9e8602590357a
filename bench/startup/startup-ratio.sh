#!/usr/bin/env bash
# Starts the program and a minimal Qt Widgets program with one memo the same
# way under Xvfb, in turn, and reports the ratio of their times to the first
# painted window and of their peak resident memory (medians of the rounds).
#   bench/startup/startup-ratio.sh [BUILD_DIR] [ROUNDS]
# BUILD_DIR defaults to build; it needs the targets morbane, minimal-memo and
# x11-window-tool.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-7}
tool=$build/tests/shell/x11/x11-window-tool
programs=("Morbane v 1.0|$build/src/shell/morbane" "Minimal memo|$build/bench/startup/minimal-memo")
unset QT_QPA_PLATFORM

declare -A paint memory
for ((round = 1; round <= rounds; ++round)); do
  for entry in "${programs[@]}"; do
    title=${entry%%|*}
    program=${entry#*|}
    report=$(xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$tool" "$title" 60 -- "$program")
    paint[$title]+="$(sed -n 's/^first_paint_ms=//p' <<<"$report") "
    memory[$title]+="$(sed -n 's/^peak_rss_kb=//p' <<<"$report") "
  done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

morbanePaint=$(median "${paint[Morbane v 1.0]}")
minimalPaint=$(median "${paint[Minimal memo]}")
morbaneMemory=$(median "${memory[Morbane v 1.0]}")
minimalMemory=$(median "${memory[Minimal memo]}")
echo "rounds: $rounds"
echo "first painted window (ms, median): morbane $morbanePaint, minimal memo $minimalPaint"
echo "peak resident memory (kB, median): morbane $morbaneMemory, minimal memo $minimalMemory"
awk -v a="$morbanePaint" -v b="$minimalPaint" 'BEGIN {printf "time ratio: %.2f (target at most 1.05)\n", a / b}'
awk -v a="$morbaneMemory" -v b="$minimalMemory" 'BEGIN {printf "memory ratio: %.2f (target at most 1.05)\n", a / b}'
