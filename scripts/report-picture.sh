#!/usr/bin/env bash
# The picture of a report for the README: morbane-batch writes the report of
# a small table of regions, and headless Chromium shows it at A4's width.
#   scripts/report-picture.sh [MORBANE_BATCH] [OUTPUT.png]
#   (defaults build/tools/batch/morbane-batch and docs/report.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "${1:-$root/build/tools/batch/morbane-batch}")
output=$(realpath -m "${2:-$root/docs/report.png}")
bash "$root/scripts/ensure-debian-packages.sh" chromium
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s\n' \
  $'region\t2015\t2016\t2017\t2018\t2019\t2020\t2021\t2022' \
  $'North\t12.5\t13.1\t14.2\t15\t15.4\t16.2\t16\t17.1' \
  $'South\t20\t19.5\t18.25\t18\t17.2\t17.5\t16.1\t15.8' \
  $'East\t7\t7\t7.1\t7\t7.2\t6.9\t7\t7.1' > "$work/regions.tsv"
(cd "$work" && LC_ALL=C "$batch" --table --report regions.html regions.tsv)
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=800,1100 \
  --screenshot="$output" "file://$work/regions.html" 2>/dev/null
echo "wrote $output"
