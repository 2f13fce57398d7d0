#!/usr/bin/env bash
# Starts the installed program, offscreen, from a folder that holds neither its settings nor
# its help file, with a GAC file to pick: the settings go to the user's configuration folder.
# Then runs WINDOW_TEST from beside the installed program, from such a folder too: it opens
# the help (the installed file) and saves the settings as the installed program's window.
# Usage: installed_start.sh BUILD_DIR SAMPLE_WRITER WINDOW_TEST
set -euo pipefail
BUILD_DIR=$1 sample_writer=$2 window_test=$3
source "$(dirname "$0")/stage.sh"

user="$stage/user"
mkdir -p "$user/home" "$user/start"
"$sample_writer" "$user/data" >/dev/null
file=$(ls "$user"/data/NSS.GHRR.NP.*)

cd "$user/start"
env -u XDG_CONFIG_HOME HOME="$user/home" QT_QPA_PLATFORM=offscreen \
    "$stage/usr/bin/tolvane" "$file" &
program=$!
settings="$user/home/.config/tolvane/tolvane.cfg"
for _ in $(seq 100); do
    [ -s "$settings" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

[ -f "$settings" ] || { echo "no settings in $settings"; exit 1; }
first_line=$(head -n 1 "$settings" | tr -d '\r')
[ "$first_line" = "$user/data/" ] || { echo "settings name $first_line"; exit 1; }
[ -z "$(ls -A "$user/start")" ] || { echo "written into the start-up folder:"; ls -A; exit 1; }
echo "settings in $settings"

cp "$window_test" "$stage/usr/bin/"
mkdir -p "$user/home2" "$user/start2"
cd "$user/start2"
env -u XDG_CONFIG_HOME HOME="$user/home2" QT_QPA_PLATFORM=offscreen \
    "$stage/usr/bin/$(basename "$window_test")"
