#!/usr/bin/env bash
# Builds the Debian package of the build in BUILD_DIR (whatever its build type) and checks its
# control data and contents.
# Usage: deb.sh BUILD_DIR APP_ID
set -euo pipefail
BUILD_DIR=$1 app_id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB -B "$out" --config "$BUILD_DIR/CPackConfig.cmake" >/dev/null
debs=("$out"/tolvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]
deb=${debs[0]}

info=$(dpkg-deb -I "$deb")
echo "$info"
grep -qx ' Package: tolvane' <<<"$info"
grep -q '^ Version: 1\.03-1$' <<<"$info"
grep -q '^ Maintainer: .*<.*@.*>' <<<"$info"
# The packages named, without their versions.
depends=$(sed -n 's/^ Depends: //p' <<<"$info" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libchm1 libnetcdf19 \
    gmt-gshhg-low; do
    grep -qxF "$library" <<<"$depends" || { echo "no $library in: $depends"; exit 1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tolvane ./usr/share/tolvane/tolvanehelp.chm \
    "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/256x256/apps/$app_id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    ./usr/share/man/man1/tolvane.1.gz ./usr/share/man/man1/tolvane-cli.1.gz; do
    grep -qx -- "$path" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
echo "package as expected"
