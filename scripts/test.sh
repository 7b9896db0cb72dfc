#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in an optimised
# build, and under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== optimised build"
scripts/build.sh build -DTSCSIM_BUILD_GUI=ON
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
scripts/build.sh build-sanitize -DTSCSIM_BUILD_GUI=ON -DCMAKE_BUILD_TYPE=Debug -DTSCSIM_SANITIZE=ON -DTSCSIM_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== the measured-curve reader under libFuzzer, for one minute"
scripts/fuzz-reader.sh build-fuzz 60
