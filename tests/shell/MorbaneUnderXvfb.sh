#!/usr/bin/env bash
# The real program under a real X server: it starts, shows only its main
# window, and ends with exit code 0 when that window is closed the way a
# window manager closes it.
#   MorbaneUnderXvfb.sh MORBANE X11_WINDOW_TOOL
set -uo pipefail
morbane=$1
tool=$2
unset QT_QPA_PLATFORM

report=$(xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$tool" "Morbane v 1.0" 60 -- "$morbane")
status=$?
echo "$report"
[ "$status" -eq 0 ] || { echo "FAILED: the main window was not painted, or the program did not end by itself"; exit 1; }

windows=$(grep '^window=' <<<"$report" | cut -d= -f2-)
[ "$windows" = "Morbane v 1.0" ] || { echo "FAILED: expected only the main window, saw: $windows"; exit 1; }
grep -qx 'exit_code=0' <<<"$report" || { echo "FAILED: the program did not end with exit code 0"; exit 1; }
echo "passed"
