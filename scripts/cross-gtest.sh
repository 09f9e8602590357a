#!/usr/bin/env bash
# Builds GoogleTest from Debian's sources with a cross target's compiler and
# installs it into BUILD/googletest/install, once: the build's configuration
# finds it there (GTest_DIR=BUILD/googletest/install/lib/cmake/GTest).
#   scripts/cross-gtest.sh BUILD TOOLCHAIN.cmake
set -euo pipefail
build=$1 toolchain=$2
[ -f "$build/googletest/install/lib/cmake/GTest/GTestConfig.cmake" ] && exit 0
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/googletest/install" \
  "${launcher[@]}" >/dev/null
cmake --build "$build/googletest" -j "$(nproc)"
cmake --install "$build/googletest" >/dev/null
