#!/usr/bin/env bash
# The page's figures in one headless Chromium run (see measure.mjs).
#   bench/web/measure.sh [SITE]   (default build-web/site; build it with scripts/build-web.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath "${1:-$root/build-web/site}")
(cd "$root/web/tests" && [ -d node_modules ] || npm ci --no-audit --no-fund >/dev/null)
exec node "$root/bench/web/measure.mjs" "$site"
