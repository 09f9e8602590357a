#!/usr/bin/env bash
# The real window as a screen reader reads it: the program under Xvfb with
# a window manager and its own session bus, its accessibility bridge on,
# read over AT-SPI with pyatspi (AccessibleTree.py).
#   AccessibleTreeUnderXvfb.sh MORBANE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../../scripts/ensure-debian-packages.sh" python3-pyatspi at-spi2-core dbus-x11 openbox xvfb
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Debian's python3, whose packages hold pyatspi.
exec xvfb-run -a -s "-screen 0 1920x1200x24" dbus-run-session -- /usr/bin/python3 "$here/AccessibleTree.py" "$1"
