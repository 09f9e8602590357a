#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a bounded time
# (FUZZ_SECONDS, default 60) on a copy of its corpus in fuzz/corpus/<target>/.
# Every input already in the corpus runs first, so an old finding fails at
# once. A new finding (crash, sanitizer report, leak, timeout, out of
# memory) fails the script, and its input is copied into the target's
# corpus folder to be committed as a regression input.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
bash "$root/scripts/ensure-packages.sh" check
targets=(fuzz_str_to_int fuzz_str_to_float fuzz_float_to_str fuzz_batch_line_reader)

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DMORBANE_FUZZ=ON \
  -DMORBANE_GUI=OFF -DMORBANE_BENCH=OFF -DMORBANE_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target fuzzers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for target in "${targets[@]}"; do
  exe=$build/fuzz/$target
  corpus=$root/fuzz/corpus/$target
  if [ ! -x "$exe" ]; then
    echo "$target: not built (see the CMake output above)"
    failed+=("$target")
    continue
  fi
  mkdir -p "$work/$target/corpus" "$work/$target/findings" "$corpus"
  cp -a "$corpus/." "$work/$target/corpus/"
  log=$work/$target/log
  echo "== $target: ${seconds} s on $(ls "$corpus" | wc -l) corpus inputs"
  status=0
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$target/findings/" "$work/$target/corpus" >"$log" 2>&1 || status=$?
  grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)' "$log" | tail -n 1 || true
  grep -E '^stat::number_of_executed_units' "$log" || true
  findings=("$work/$target/findings/"*)
  if [ "$status" -ne 0 ] || [ -e "${findings[0]}" ]; then
    tail -n 40 "$log"
    for finding in "${findings[@]}"; do
      [ -e "$finding" ] || continue
      cp "$finding" "$corpus/"
      echo "$target: FINDING saved as fuzz/corpus/$target/$(basename "$finding")"
      echo "  reproduce with: $exe $corpus/$(basename "$finding")"
      echo "  fix the fault, then commit that file: it stays in the corpus as a regression input."
    done
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing FAILED: ${failed[*]}"
  exit 1
fi
echo "fuzzing passed: ${targets[*]}"
