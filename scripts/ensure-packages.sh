#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need,
# but only those that are missing, so a prepared machine starts at once.
#   scripts/ensure-packages.sh [cross]
# cross adds what the builds for ARM64 and Windows need: the cross compilers,
# the emulators that run their programs, and GoogleTest's sources to build
# it for them.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev
  xvfb xauth x11-utils
  fonts-dejavu-core fonts-liberation2
  locales
  libqt6svg6
  clang libclang-rt-14-dev clang-format
  desktop-file-utils appstream dpkg-dev man-db
  emscripten chromium
)
cross_packages=(
  googletest
  g++-aarch64-linux-gnu qemu-user
  g++-mingw-w64-x86-64-posix wine64
)
if [ "${1:-}" = cross ]; then packages+=("${cross_packages[@]}"); fi

# The browser tests install their modules with npm; a Node.js from elsewhere
# may bring its own npm.
command -v npm >/dev/null || packages+=(npm)
exec bash "$(dirname "$0")/ensure-debian-packages.sh" "${packages[@]}"
