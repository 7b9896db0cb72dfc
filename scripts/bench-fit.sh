#!/usr/bin/env bash
# The fit against SciPy: builds an optimised tree (build-bench/), writes the
# four-peak curve, times our fit from nothing and SciPy's least_squares started
# near the known peaks, one after the other in this run, and prints both times,
# the ratios and the CPU they ran on. Both sides run on one thread. The CPU-time
# ratio is the one to quote on a busy machine, where wall-clock times swell.
#
# Then the same over several curves (bench/fit_timing.py): the shared measured
# glow curves and synthetic ones, tscsim-cli fit with K given and with
# --peaks auto, SciPy from the true answer (synthetic) or from hand guesses
# (measured), medians of 3. The whole takes about 3 minutes.
#
#   scripts/bench-fit.sh [--cli PATH]   time PATH instead of build-bench's tscsim-cli
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build-bench/cli/tscsim-cli
if [ "${1:-}" = --cli ]; then
    cli=$(realpath "${2:?--cli needs the path of a tscsim-cli}")
fi
scripts/install-deps.sh

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTSCSIM_BUILD_GUI=OFF >/dev/null
cmake --build build-bench --target tsc_fit_bench tscsim-cli

echo "== CPU"
lscpu | grep -E '^Model name' || true
grep -o -w -E 'avx2|avx512f|fma' /proc/cpuinfo | sort -u | tr '\n' ' '; echo

build-bench/bench/tsc_fit_bench --write-curve build-bench/four_peaks.csv
echo "== tscsim: FitCurve from nothing (10 repetitions)"
build-bench/bench/tsc_fit_bench --benchmark_filter=^FitFourPeaks \
    --benchmark_out=build-bench/fit.json --benchmark_out_format=json
echo "== SciPy: least_squares started near the known peaks"
OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 /usr/bin/python3 bench/scipy_fit.py \
    build-bench/four_peaks.csv 10 | tee build-bench/scipy_fit.txt

/usr/bin/python3 - <<'PY'
import json, re
runs = [r for r in json.load(open("build-bench/fit.json"))["benchmarks"]
        if r.get("run_type") == "iteration"]
text = open("build-bench/scipy_fit.txt").read()
for name, key in (("wall", "real_time"), ("cpu", "cpu_time")):
    ours = sorted(r[key] for r in runs)
    median = ours[len(ours) // 2]
    scipy = float(re.search(name + r" ms per fit: median ([0-9.]+)", text)[1])
    print(f"tscsim {name} ms per fit: median {median:.3f} min {ours[0]:.3f} max {ours[-1]:.3f}"
          f"   tscsim/scipy = {median / scipy:.3f}")
PY

echo "== Several curves: tscsim-cli fit ($cli) beside SciPy, medians of 3"
OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 /usr/bin/python3 bench/fit_timing.py --cli "$cli"
