#!/usr/bin/env bash
# Installs what is missing, builds the benchmark (Release) into BUILD_DIR (default:
# build-release) and runs it; arguments go to the benchmark (--runs N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${BUILD_DIR:-build-release}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target tolvane-bench -j "$(nproc)" >&2
exec "$build_dir/bench/tolvane-bench" "$@"
