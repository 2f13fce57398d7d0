#!/usr/bin/env bash
# Installs what is missing, builds, writes a folder of sample GAC files and opens Tolvane in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
samples=$PWD/samples
[ -d "$samples" ] || ./build/tools/tolvane-samples "$samples"
for extra in build/app/about/tolvanehelp.chm; do
    [ -f "$extra" ] && cp "$extra" "$samples/"
done
cd "$samples"
exec ../build/app/tolvane
