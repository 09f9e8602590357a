#!/usr/bin/env bash
# Builds one x86-64 Linux target into build-NAME/ and runs its whole suite.
#   scripts/platforms/native.sh NAME [CMake options]
set -euo pipefail
cd "$(dirname "$0")/../.."
name=$1
shift
MORBANE_BUILD_DIR=build-$name bash scripts/test.sh "$@"
