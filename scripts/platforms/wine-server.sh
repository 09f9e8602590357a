# shellcheck shell=bash
# Sourced, with root set to the repository. Wine keeps its prefix in
# build-windows/; one server started here serves every program the build
# and the tests start, so each starts in a moment, and it is stopped when
# the sourcing script exits.
#   start_wine   makes the prefix where missing and starts its server
wine_server=
start_wine() {
  export WINEPREFIX=${root:?}/build-windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  mkdir -p "$root/build-windows"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init
    /usr/lib/wine/wineserver --wait
  fi
  /usr/lib/wine/wineserver --persistent || true  # one may already serve this prefix
  # Wine's own background programs (services, explorer) start with the first
  # Windows program and inherit its output. Started here, detached, they hold
  # no pipe that a test discovery or ctest reads to its end.
  /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
  wine_server=started
}
stop_wine() {
  if [ -n "$wine_server" ]; then /usr/lib/wine/wineserver --kill || true; fi
}
trap stop_wine EXIT
