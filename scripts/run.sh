#!/usr/bin/env bash
# Installs what is missing, builds, and starts tscsim.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DTSCSIM_BUILD_GUI=ON
exec build/app/tscsim "$@"
