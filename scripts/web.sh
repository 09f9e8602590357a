#!/usr/bin/env bash
# Sets up what is missing, builds the page into build-web/ and serves it on
# http://127.0.0.1:8080/ (another port with MORBANE_WEB_PORT). Ctrl+C stops
# the server.
#   scripts/web.sh [extra CMake options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh page
bash scripts/build-web.sh "$@"
port=${MORBANE_WEB_PORT:-8080}
echo "Morbane is served on http://127.0.0.1:${port}/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
