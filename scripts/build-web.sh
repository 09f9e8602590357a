#!/usr/bin/env bash
# Builds the page (the core compiled to WebAssembly, and the page's files)
# into build-web/site, or into MORBANE_WEB_BUILD_DIR/site.
#   scripts/build-web.sh [extra CMake options]
# MORBANE_WEB_TESTS=1 builds the page's test programs too (build-web/tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MORBANE_WEB_BUILD_DIR:-build-web}
# Debian's emcc runs its tools under node and finds their modules here,
# whichever node is on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S web -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -n "${MORBANE_WEB_TESTS:-}" ]; then cmake --build "$build" -j "$(nproc)" --target soft-extended-answers; fi
