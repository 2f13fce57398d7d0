#!/usr/bin/env bash
# tolvane-cli run by GNU parallel and by xargs -P over an archive writes the same files, prints
# the same JSON and ends with the same codes as one run after another.
# Arguments: the tolvane-cli binary, the archive writer.
set -euo pipefail
cli=$1
archive=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$archive" "$work/in"
find "$work/in" -type f ! -name '*.txt' | sort > "$work/list"

# One file's work: its info, a trim and a split, each with its exit code.
one_file() {
    local file=$1 out=$2 name code
    name=$(basename "$file")
    "$TOLVANE_CLI" info --json "$file" > "$out/info/$name.jsonl" 2>/dev/null && code=0 || code=$?
    echo "info $code" > "$out/codes/$name"
    "$TOLVANE_CLI" trim "$file" --lines 2:1500 --output-dir "$out/files" > /dev/null 2>&1 &&
        code=0 || code=$?
    echo "trim $code" >> "$out/codes/$name"
    "$TOLVANE_CLI" split "$file" --output-dir "$out/files" > /dev/null 2>&1 && code=0 || code=$?
    echo "split $code" >> "$out/codes/$name"
}
export -f one_file
export TOLVANE_CLI=$cli
for run in serial parallel xargs; do
    mkdir -p "$work/$run/info" "$work/$run/codes" "$work/$run/files"
done

while IFS= read -r file; do
    one_file "$file" "$work/serial"
done < "$work/list"
SHELL=/bin/bash parallel --will-cite -j 4 one_file {} "$work/parallel" :::: "$work/list"
xargs -P 4 -I{} bash -c 'one_file "$1" "$2"' _ {} "$work/xargs" < "$work/list"

written=$(find "$work/serial/files" -type f | wc -l)
if [ "$written" -lt 5 ]; then
    echo "FAIL: the serial runs wrote only $written files" >&2
    exit 1
fi
status=0
for run in parallel xargs; do
    if diff -r "$work/serial" "$work/$run"; then
        echo "$run: same files, JSON and exit codes as the serial runs ($written outputs)"
    else
        echo "FAIL: $run differs from the serial runs" >&2
        status=1
    fi
done
exit $status
