#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into BUILD_DIR (default: build-fuzz) and runs each
# for SECONDS (default 60) on a copy of its seed corpus in fuzz/corpus/<target>/. A crash, a
# leak, a sanitizer finding or a failed check fails the run; the input that did it is kept in
# BUILD_DIR/artifacts/ and the end of the target's log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
build_dir=${BUILD_DIR:-build-fuzz}
BUILD_DIR=$build_dir BUILD_TYPE=RelWithDebInfo bash scripts/build.sh \
    -DTOLVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >&2

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The targets write files for every input: a folder in memory keeps that quick.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
artifacts=$PWD/$build_dir/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
while read -r target; do
    seeds=fuzz/corpus/$target
    if [ ! -d "$seeds" ]; then
        echo "$target: no seed corpus in $seeds" >&2
        failed=$((failed + 1))
        continue
    fi
    corpus=$work/$target
    mkdir -p "$corpus"
    cp -r "$seeds/." "$corpus/"
    log=$build_dir/fuzz-$target.log
    if "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$target-" "$corpus" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} runs in ${seconds} s, $(ls "$corpus" | wc -l) inputs in the corpus"
        passed=$((passed + 1))
    else
        echo "$target: FAILED (log: $log, input kept in $artifacts/)"
        tail -n 60 "$log"
        failed=$((failed + 1))
    fi
done <"$build_dir/fuzz-targets.txt"

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
