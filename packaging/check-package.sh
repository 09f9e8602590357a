#!/usr/bin/env bash
# Checks the installation as CI sees it: the desktop entry and the AppStream
# metainfo validate, CPack builds the .deb, and the morbane-batch unpacked
# from that .deb into a scratch root runs a two-line input successfully.
# PACKAGE_BUILD_DIR chooses the build folder (default: build-pkg).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${PACKAGE_BUILD_DIR:-$root/build-pkg}
app_id=org.example.Morbane

echo "== validating the desktop entry and the metainfo"
desktop-file-validate "$root/packaging/$app_id.desktop"
appstreamcli validate --no-net "$root/packaging/$app_id.metainfo.xml"

echo "== building the programs and the package"
# Only the two programs are built: cpack installs without building the rest.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORBANE_WERROR=ON -DMORBANE_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j2 --target morbane morbane-batch
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" -G DEB
debs=("$build/package/"morbane_*.deb)
[ -f "${debs[0]}" ] || { echo "check-package: cpack made no morbane .deb in $build/package"; exit 1; }
deb=${debs[0]}
dpkg-deb --field "$deb" Package Version Depends

fail() {
  echo "check-package: $*"
  exit 1
}

depends=$(dpkg-deb --field "$deb" Depends)
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libqt6svg6; do
  grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "the package does not depend on $dependency"
done

echo "== unpacking into a scratch root"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
for file in usr/bin/morbane usr/bin/morbane-batch usr/share/applications/$app_id.desktop \
  usr/share/metainfo/$app_id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -e "$scratch/$file" ] || fail "the package lacks /$file"
done
desktop-file-validate "$scratch/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$scratch/usr/share/metainfo/$app_id.metainfo.xml"

echo "== running the unpacked morbane-batch"
printf '1999\t2002\t1999\t2000\t2001\t2002\n2000\t2001\t5\t7\n' >"$scratch/input.tsv"
status=0
"$scratch/usr/bin/morbane-batch" "$scratch/input.tsv" >"$scratch/output.txt" || status=$?
cat "$scratch/output.txt"
[ "$status" -eq 0 ] || fail "morbane-batch exited with $status"
[ -s "$scratch/output.txt" ] || fail "morbane-batch wrote nothing"
echo "package check passed: $(basename "$deb")"
