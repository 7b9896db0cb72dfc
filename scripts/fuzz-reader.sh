#!/usr/bin/env bash
# Builds the measured-curve reader with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and feeds it generated files for a bounded time.
# Usage: scripts/fuzz-reader.sh [BUILD_DIR] [SECONDS]   (defaults: build-fuzz, 60)
# Fails when an input crashes the reader or breaks one of its promises; the
# input is then left in BUILD_DIR as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
seconds=${2:-60}
mkdir -p "$dir/corpus"

clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    analysis/reading/CurveNumber.cpp analysis/reading/CurveTextForm.cpp analysis/reading/MeasuredCurve.cpp \
    analysis/reading/TextLineSplitter.cpp presentation/messages/CurveReadMessages.cpp \
    tests/analysis/reading/fuzz/ReaderFuzzer.cpp -lcsv -o "$dir/reader-fuzzer"

# New inputs go to the build's own corpus; the committed seeds stay as they are.
status=0
"$dir/reader-fuzzer" -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 \
    -artifact_prefix="$dir/" "$dir/corpus" tests/analysis/reading/fuzz/corpus >"$dir/fuzz.log" 2>&1 ||
    status=$?
grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|^Done' "$dir/fuzz.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$dir/fuzz.log"
fi
exit "$status"
