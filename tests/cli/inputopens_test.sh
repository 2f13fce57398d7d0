#!/usr/bin/env bash
# Every tolvane-cli command opens its input once, however many things it reads from it: a
# second open costs a lookup per file on a network share, and may meet another file. `info` and
# `scan` also read each of its records once (but the first few, whose headers more than one part
# looks at), with or without an archive header in front.
# Arguments: the tolvane-cli binary, the archive writer.
set -euo pipefail
cli=$1
archive=$2
command -v strace > /dev/null || { echo "strace is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$archive" "$work/in"
# Two passes joined, behind an archive header: every command has something to do with it.
archived=$work/in/am/NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI
# The same lines without the archive header, the header record at byte 0.
plain=$work/NSS.GHRR.NN.D04075.S0120.E0212.B1234667.GC
tail -c +513 "$archived" > "$plain"

opens_of() {
    strace -f -qq -e trace=open,openat,openat2 -o "$work/trace" -- "$@" > /dev/null 2>&1 || true
    grep -c "\"$input\"" "$work/trace" || true
}

# The bytes read from the input, its descriptors named by path.
bytes_read_of() {
    strace -f -qq -y -e trace=read,pread64,readv,preadv,preadv2 -o "$work/trace" -- "$@" \
        > /dev/null 2>&1 || true
    grep -F "<$input>" "$work/trace" | sed -nE 's/.*= ([0-9]+)$/\1/p' |
        awk '{ sum += $1 } END { print sum + 0 }'
}

failed=0
for input in "$archived" "$plain"; do
    while IFS='|' read -r name args; do
        # shellcheck disable=SC2086 # the arguments are split on purpose
        count=$(opens_of "$cli" $args)
        if [ "$count" != 1 ]; then
            echo "FAIL $name opens $(basename "$input") $count times"
            failed=1
        fi
        rm -rf "$work/out"
    done <<LIST
info|info $input
info --json|info --json $input
lines|lines $input
lines --json|lines --json $input
scan|scan $input
scan --json|scan --json $input
trim --lines|trim $input --lines 1:100 --output-dir $work/out
trim --time|trim $input --time 01:30-01:40 --output-dir $work/out
trim --whole-lines|trim $input --lines 1:100 --whole-lines --output-dir $work/out
trim --drop-bad-lines|trim $input --lines 1:100 --whole-lines --drop-bad-lines --output-dir $work/out
split|split $input --output-dir $work/out
split --drop-bad-lines|split $input --whole-lines --drop-bad-lines --output-dir $work/out
quicklook|quicklook $input -o $work/out.png
dedupe|dedupe $input --output-dir $work/out
check|check $input
check --json|check --json $input
LIST
    size=$(stat -c %s "$input")
    # Four records: the archive header, the header record and the first lines read again.
    most=$((size + 4 * 4608))
    for command in info scan; do
        bytes=$(bytes_read_of "$cli" "$command" "$input")
        if [ "$bytes" -gt "$most" ]; then
            echo "FAIL $command reads $bytes bytes of $(basename "$input") ($size bytes)"
            failed=1
        fi
    done
done
exit $failed
