#!/usr/bin/env bash
# Checks the desktop entry, the AppStream metadata and the manual pages with the tools that
# desktops and Debian check them with: any complaint fails.
# Usage: validate.sh DESKTOP_ENTRY METAINFO MAN_PAGE...
set -euo pipefail
desktop_entry=$1 metainfo=$2
shift 2

desktop-file-validate "$desktop_entry"
out=$(desktop-file-validate "$desktop_entry" 2>&1)
[ -z "$out" ] || { echo "$out"; exit 1; }

appstreamcli validate --no-net --pedantic --explain "$metainfo"

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -K utf8 -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
echo "all valid"
