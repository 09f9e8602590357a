#!/usr/bin/env bash
# Builds the page (the core compiled to WebAssembly, and the page's files)
# into build-web/site, or into MORBANE_WEB_BUILD_DIR/site.
#   scripts/build-web.sh [extra CMake options]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${MORBANE_WEB_BUILD_DIR:-build-web}
# Debian's emcc runs its tools under node and finds their modules here,
# whichever node is on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S web -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
