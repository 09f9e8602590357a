#!/usr/bin/env bash
# Builds the program for each platform it runs on and runs its tests there:
#   scripts/test-platforms.sh [all|x87|soft|aarch64|windows|agree] [extra CMake options]
#   x87      the normal build (long double is the x87 format) and its whole suite
#   soft     x86-64 with the software extended type, the whole suite, windows included
#   aarch64  ARM64 Linux, cross-built, its Qt-free suites run under qemu-user
#   windows  x86-64 Windows, cross-built with MinGW-w64, its Qt-free suites run under Wine
#   agree    the batch tools of the four builds on the same generated answer lines:
#            their --json outputs must be byte for byte the same
#   all      the four targets, then agree (the default)
# Each target builds into build-<target>/. The extra CMake options go to every build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

target=${1:-all}
[ $# -gt 0 ] && shift
extra=("$@")
jobs=$(nproc)
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# Runs one stage and says how long it took.
stage_times=()
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  stage_times+=("$name: $((SECONDS - start)) s")
  echo "== $name: done in $((SECONDS - start)) s"
}

native() {
  local name=$1
  shift
  MORBANE_BUILD_DIR=build-$name bash scripts/test.sh "${launcher[@]}" "$@" "${extra[@]}"
}

cross() {
  local name=$1 toolchain=$root/cmake/$2 build=$root/build-$1
  bash scripts/cross-gtest.sh "$build" "$toolchain"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DGTest_DIR="$build/googletest/install/lib/cmake/GTest" \
    -DMORBANE_GUI=OFF -DMORBANE_BENCH=OFF "${launcher[@]}" "${extra[@]}"
  cmake --build "$build" -j "$jobs"
  # Every program under Wine is served by the one wineserver. On a machine
  # of many cores, with a test on each, a test once read back an empty
  # output from the tool; the Windows tests run a few at a time.
  local test_jobs=$jobs
  if [ "$name" = windows ] && [ "$test_jobs" -gt 4 ]; then test_jobs=4; fi
  ctest --test-dir "$build" --output-on-failure -j "$test_jobs"
}

# Wine keeps its prefix in the build folder; one server started here serves
# every program the build and the tests start, so each starts in a moment.
wine_server=
start_wine() {
  export WINEPREFIX=$root/build-windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  mkdir -p "$root/build-windows"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init
    /usr/lib/wine/wineserver --wait
  fi
  /usr/lib/wine/wineserver --persistent || true  # one may already serve this prefix
  # Wine's own background programs (services, explorer) start with the first
  # Windows program and inherit its output. Started here, detached, they hold
  # no pipe that a test discovery or ctest reads to its end.
  /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
  wine_server=started
}
stop_wine() {
  if [ -n "$wine_server" ]; then /usr/lib/wine/wineserver --kill || true; fi
}
trap stop_wine EXIT

tool() {
  case $1 in
    windows) echo "$root/build-windows/tools/batch/morbane-batch.exe" ;;
    *) echo "$root/build-$1/tools/batch/morbane-batch" ;;
  esac
}

# Runs one target's batch tool, in the C locale (a "." for the decimal
# separator), under its emulator where it needs one.
run_tool() {
  local name=$1
  shift
  case $name in
    aarch64) LC_ALL=C qemu-aarch64 -L /usr/aarch64-linux-gnu "$(tool aarch64)" "$@" ;;
    windows) LC_ALL=C /usr/lib/wine/wine64 "$(tool windows)" "$@" ;;
    *) LC_ALL=C "$(tool "$name")" "$@" ;;
  esac
}

# Says where two outputs first differ: the line number and both lines.
first_difference() {
  local expected=$1 actual=$2 said line
  said=$(cmp "$expected" "$actual" 2>&1 || true)
  line=$(echo "$said" | grep -oE 'line [0-9]+' | head -n 1 | cut -d' ' -f2 || true)
  line=${line:-0}
  # "EOF on FILE after byte N, line M": FILE ends after M whole lines.
  case $said in *EOF*) line=$((line + 1)) ;; esac
  echo "  first difference at line $line:"
  echo "  $(basename "$expected"): $(sed -n "${line}p" "$expected")"
  echo "  $(basename "$actual"): $(sed -n "${line}p" "$actual")"
}

agree() {
  local work=$root/build-agree lines=100000 failed=0
  mkdir -p "$work"
  "$root/build-x87/tests/platforms/morbane-answer-lines" "$lines" >"$work/answers.txt"
  echo "$(wc -l <"$work/answers.txt") answer lines"
  [ "$target" = agree ] || [ -n "$wine_server" ] || start_wine
  local name status
  for name in x87 soft aarch64 windows; do
    status=0
    run_tool "$name" --json "$work/answers.txt" >"$work/$name.jsonl" || status=$?
    echo "$name: exit status $status, $(wc -l <"$work/$name.jsonl") lines"
    echo "$status" >"$work/$name.status"
  done
  # The Windows tool once more, reading standard input.
  run_tool windows --json <"$work/answers.txt" >"$work/windows-stdin.jsonl" || true
  for name in soft aarch64 windows windows-stdin; do
    if cmp -s "$work/x87.jsonl" "$work/$name.jsonl"; then
      echo "$name: the same as x87"
    else
      echo "$name: DIFFERS from x87"
      first_difference "$work/x87.jsonl" "$work/$name.jsonl"
      failed=1
    fi
  done
  for name in soft aarch64 windows; do
    if ! cmp -s "$work/x87.status" "$work/$name.status"; then
      echo "$name: exit status $(cat "$work/$name.status"), x87's $(cat "$work/x87.status")"
      failed=1
    fi
  done
  return $failed
}

case $target in
  x87|soft|all) bash scripts/ensure-packages.sh ;;&
  aarch64|windows|all) bash scripts/ensure-packages.sh cross ;;&
  agree) [ -n "${WINEPREFIX:-}" ] || start_wine ;;
esac

case $target in
  x87|all) stage x87 native x87 -DMORBANE_BENCH=ON ;;&
  # The benchmarks are built in the x87 build; pass -DMORBANE_BENCH=ON to
  # time the software type.
  soft|all) stage soft native soft -DMORBANE_SOFT_EXTENDED=ON -DMORBANE_BENCH=OFF ;;&
  aarch64|all) stage aarch64 cross aarch64 aarch64-linux-gnu.cmake ;;&
  windows|all) start_wine; stage windows cross windows x86_64-w64-mingw32.cmake ;;&
  agree|all) stage agree agree ;;
  x87|soft|aarch64|windows) ;;
  *) echo "usage: scripts/test-platforms.sh [all|x87|soft|aarch64|windows|agree] [extra CMake options]" >&2; exit 2 ;;
esac

printf '%s\n' "${stage_times[@]}"
