#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
#   scripts/run.sh [extra CMake options]
# MORBANE_BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh window
build=${MORBANE_BUILD_DIR:-build}
cmake -S . -B "$build" -DMORBANE_BENCH=OFF "$@"
cmake --build "$build" -j "$(nproc)" --target morbane
exec "$build/src/shell/morbane"
