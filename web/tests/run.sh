#!/usr/bin/env bash
# The browser tests: builds the page with warnings as errors, installs the
# test modules from the lockfile and runs every test in web/tests in
# headless Chromium. The agreement test compares the page with the batch
# tool of the normal build; the software extended type's known answers run
# under node, compiled as the page compiles them.
#   web/tests/run.sh [MORBANE_BATCH]   (default build/tools/batch/morbane-batch)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
# The page's tools, and the native compiler for the batch tool.
bash scripts/ensure-packages.sh page window
batch=${1:-build/tools/batch/morbane-batch}
if [ ! -x "$batch" ]; then
  cmake -S . -B build -DMORBANE_GUI=OFF -DMORBANE_BENCH=OFF >/dev/null
  cmake --build build --target morbane-batch -j "$(nproc)"
  batch=build/tools/batch/morbane-batch
fi
batch=$(realpath "$batch")
MORBANE_WEB_TESTS=1 bash scripts/build-web.sh -DMORBANE_WERROR=ON
cd web/tests
npm ci --no-audit --no-fund
MORBANE_BATCH=$batch MORBANE_WEB_SITE="$root/build-web/site" node --test
