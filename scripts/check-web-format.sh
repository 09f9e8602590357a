#!/usr/bin/env bash
# Checks that the page's JavaScript is laid out as web/.prettierrc.json says
# and passes ESLint's recommended rules (web/lint/eslint.config.mjs), with
# both tools at the versions web/lint's lockfile pins. Reformat with:
#   web/lint/node_modules/.bin/prettier --write web
set -euo pipefail
cd "$(dirname "$0")/../web"
npm ci --prefix lint --no-audit --no-fund --silent
sources=(js tests bundle.mjs one-file.mjs)
lint/node_modules/.bin/prettier --check "${sources[@]}"
lint/node_modules/.bin/eslint --config lint/eslint.config.mjs "${sources[@]}"
echo "web format check: the page's JavaScript as Prettier lays it out, and clean by ESLint"
