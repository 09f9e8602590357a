#!/usr/bin/env bash
# Builds the release twice from the same commit, in two fresh clones at
# different paths, and compares their SHA256SUMS: a reproducible release
# gives the same bytes in both. The second build compiles everything
# afresh, without the compiler cache; whatever the first took from the
# cache was compiled at yet another path, so a path or a time that leaks
# into an object file still makes the two differ.
#   scripts/check-reproducible.sh [COMMIT]   (default HEAD)
# Two whole release builds, the second without the compiler cache: longer
# than CI has for it.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/morbane-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
clones=("$work/first" "$work/second/at/another/depth")
for clone in "${clones[@]}"; do
  git clone -q --no-checkout "$PWD" "$clone"
  git -C "$clone" checkout -q "$commit"
  echo "== release build in $clone"
  start=$SECONDS
  if [ "$clone" = "${clones[1]}" ]; then export CCACHE_DISABLE=1; fi
  bash "$clone/scripts/release.sh" >"$clone.log" 2>&1 ||
    { tail -n 30 "$clone.log"; echo "check-reproducible: the release build in $clone failed"; exit 1; }
  echo "   $((SECONDS - start)) s"
done
cat "${clones[0]}/dist/SHA256SUMS"
if diff -u "${clones[0]}/dist/SHA256SUMS" "${clones[1]}/dist/SHA256SUMS"; then
  echo "reproducible: both builds of $commit give the same SHA256SUMS"
else
  for file in "${clones[0]}"/dist/morbane*; do
    cmp -s "$file" "${clones[1]}/dist/$(basename "$file")" || echo "differs: $(basename "$file")"
  done
  echo "check-reproducible: the two builds of $commit differ"
  exit 1
fi
