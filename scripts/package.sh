#!/usr/bin/env bash
# Installs what building needs (not the test tools), builds Tolvane (Release, without the
# tests) into BUILD_DIR (default: build-package) and makes its Debian package there: install
# it with `apt-get install ./build-package/tolvane_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh package
build_dir=${BUILD_DIR:-build-package}
BUILD_DIR=$build_dir BUILD_TYPE=Release bash scripts/build.sh \
    -DTOLVANE_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/tolvane_*.deb
