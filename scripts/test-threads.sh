#!/usr/bin/env bash
# The batch tool's tests under ThreadSanitizer: a build of only the tool and
# its tests, whose runs use several worker threads; a data race fails them.
#   scripts/test-threads.sh [extra CMake options]
# MORBANE_BUILD_DIR chooses the build folder (default: build-threads).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh
build=${MORBANE_BUILD_DIR:-build-threads}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORBANE_THREAD_SANITIZE=ON -DMORBANE_GUI=OFF \
  -DMORBANE_BENCH=OFF "$@"
cmake --build "$build" -j "$(nproc)" --target morbane_tools_tests
# The tool started by the tests reports a race on standard error and exits
# with a status of its own, which the tests see. Every test that starts the
# tool runs its lines on worker threads; the suites of pieces tested in this
# process (number text, JSON text, the line reader) start no thread and are
# left out, as a race needs two.
export TSAN_OPTIONS=halt_on_error=1:exitcode=66:second_deadlock_stack=1
"$build/tests/tools/morbane_tools_tests" --gtest_brief=1 \
  --gtest_filter='-ShortestDoubleTest.*:*JsonStringTest.*:JsonNumberTest.*:LineReaderTest.*'
