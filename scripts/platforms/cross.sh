#!/usr/bin/env bash
# Cross-builds the core and the batch tool for one target into build-NAME/,
# with GoogleTest built by that target's compiler, and runs their suites
# under the toolchain's emulator (qemu-user or Wine).
#   scripts/platforms/cross.sh NAME TOOLCHAIN.cmake [CMake options]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
name=$1 toolchain=$root/cmake/$2 build=$root/build-$1
shift 2
jobs=$(nproc)
bash scripts/cross-gtest.sh "$build" "$toolchain"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DGTest_DIR="$build/googletest/install/lib/cmake/GTest" \
  -DMORBANE_GUI=OFF -DMORBANE_BENCH=OFF "$@"
cmake --build "$build" -j "$jobs"
# Every program under Wine is served by the one wineserver. On a machine
# of many cores, with a test on each, a test once read back an empty
# output from the tool; the Windows tests run a few at a time.
# Wine has also, under load, failed to start a test program at all: the
# test fails at once with no output, where it passes on its own. A failing
# Windows test is run once more; one that fails twice fails the stage.
test_jobs=$jobs
retry=()
if [ "$name" = windows ]; then
  if [ "$test_jobs" -gt 4 ]; then test_jobs=4; fi
  retry=(--repeat until-pass:2)
fi
ctest --test-dir "$build" --output-on-failure -j "$test_jobs" "${retry[@]}"
