#!/usr/bin/env bash
# Installs into a staging folder and checks the tree: every file a desktop needs, in its
# place, and nothing else.
# Usage: install_tree.sh BUILD_DIR APP_ID WITH_CLI(0|1)
set -euo pipefail
BUILD_DIR=$1 app_id=$2 with_cli=$3
source "$(dirname "$0")/stage.sh"

expected=(
    usr/bin/tolvane
    usr/share/tolvane/tolvanehelp.chm
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/mime/packages/$app_id.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    usr/share/man/man1/tolvane.1.gz
    usr/share/man/man1/tolvane-cli.1.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
[ "$with_cli" = 1 ] && expected+=(usr/bin/tolvane-cli)

diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$stage" && find . -type f | sed 's|^\./||' | sort)

[ -x "$stage/usr/bin/tolvane" ]
cmp "$stage/usr/share/tolvane/tolvanehelp.chm" "$BUILD_DIR/app/about/tolvanehelp.chm"

# Each picture is as large as the folder it is in says.
for size in 16 32 48 64 128 256; do
    png="$stage/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA"
done
grep -q '<svg' "$stage/usr/share/icons/hicolor/scalable/apps/$app_id.svg"

# The menu entry starts the installed program with a file and shows the installed icon.
entry="$stage/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=tolvane %f' "$entry"
grep -qx "Icon=$app_id" "$entry"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$stage/usr/share/metainfo/$app_id.metainfo.xml"

# GAC files have a type of their own, which the menu entry opens, in a file manager's eyes
# (gio's, which xdg-mime asks on a GNOME desktop), while files of other types that share an
# ending keep theirs.
grep -qx 'MimeType=application/x-avhrr-gac;' "$entry"
mime_data=$(mktemp -d)
trap 'rm -rf "$mime_data"' EXIT
cp -r "$stage/usr/share/mime" "$mime_data/"
update-mime-database "$mime_data/mime"
samples="$mime_data/samples"
mkdir "$samples"
for name in pass.GC orbit.gac ORBIT.GAC noaa.wi noaa.MI; do
    head -c 9216 /dev/zero > "$samples/$name"
done
cp /bin/true "$samples/libreal.so"
filetype() {
    XDG_DATA_HOME="$mime_data/none" XDG_DATA_DIRS="$mime_data:/usr/share" \
        XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$samples/$1"
}
for name in pass.GC orbit.gac ORBIT.GAC noaa.wi noaa.MI; do
    [ "$(filetype "$name")" = application/x-avhrr-gac ] || { echo "$name: $(filetype "$name")"; exit 1; }
done
[ "$(filetype libreal.so)" != application/x-avhrr-gac ]

for page in tolvane tolvane-cli; do
    gzip -t "$stage/usr/share/man/man1/$page.1.gz"
done
echo "install tree as expected"
