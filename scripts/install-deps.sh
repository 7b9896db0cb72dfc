#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing and
# benchmarking tscsim needs. Safe to run again: apt skips what is present.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libqcustomplot-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
  xvfb xdotool x11-utils x11-apps imagemagick
  python3 python3-numpy python3-scipy clang-format
  python3-dev pybind11-dev python3-pybind11 python3-pytest
  python3-dask python3-distributed python3-matplotlib
  libceres-dev libboost-dev libmpfr-dev libhwy-dev libcsv-dev
  clang libclang-rt-14-dev lld time
  locales
  dpkg-dev file lintian desktop-file-utils appstream man-db groff-base librsvg2-bin debootstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
