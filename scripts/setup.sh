#!/usr/bin/env bash
# Installs, from Debian's archive, every package that building, running and testing Tolvane
# needs. Quick when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format ccache
    clang libclang-rt-14-dev
    qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
    libchm-dev fp-utils fonts-liberation qt6-svg-dev
    xvfb xauth xdotool imagemagick openbox
    dpkg-dev desktop-file-utils appstream groff-base file shared-mime-info xdg-utils
    libcli11-dev nlohmann-json3-dev libspng-dev parallel slurm-wlm munge time
    python3-pygac
)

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
