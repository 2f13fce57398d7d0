#!/usr/bin/env bash
# Every tolvane-cli command opens its input once, however many things it reads from it: a
# second open costs a lookup per file on a network share, and may meet another file.
# Arguments: the tolvane-cli binary, the archive writer.
set -euo pipefail
cli=$1
archive=$2
command -v strace > /dev/null || { echo "strace is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$archive" "$work/in"
# Two passes joined, behind an archive header: every command has something to do with it.
input=$work/in/am/NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI

opens_of() {
    strace -f -qq -e trace=open,openat,openat2 -o "$work/trace" -- "$@" > /dev/null 2>&1 || true
    grep -c "\"$input\"" "$work/trace" || true
}

failed=0
while IFS='|' read -r name args; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    count=$(opens_of "$cli" $args)
    if [ "$count" != 1 ]; then
        echo "FAIL $name opens the input $count times"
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
exit $failed
