#!/usr/bin/env bash
# Installs, from Debian's archive, the packages that Tolvane needs: with `package`, only what
# building the program and its Debian package takes (scripts/package.sh); without, also what
# the tests, the benchmark, the fuzzing and the sample run take. Quick when everything is
# there already.
set -euo pipefail

# The compilers, Qt, the libraries linked, the help compiler (fp-utils), the coastline data
# (gmt-gshhg-low) and what cpack's Debian package needs (dpkg-dev, file).
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev qt6-svg-dev libchm-dev fp-utils
    libcli11-dev nlohmann-json3-dev libspng-dev libnetcdf-dev gmt-gshhg-low
    dpkg-dev file
)
if [ "${1:-}" != package ]; then
    packages+=(
        clang-format ccache clang libclang-rt-14-dev
        libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation
        xvfb xauth xdotool imagemagick openbox
        desktop-file-utils appstream groff-base shared-mime-info xdg-utils
        parallel slurm-wlm munge time strace python3-pygac
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

run_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
echo "Installing: ${missing[*]}"
run_as_root apt-get update -qq
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
