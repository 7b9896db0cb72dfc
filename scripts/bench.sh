#!/usr/bin/env bash
# Measures the sweep: builds an optimised tree (build-bench/), runs the benchmark
# of the reference and the fast path side by side (default, large and long run),
# then the numpy version of the large run, and prints the time per integrand
# evaluation and the ratio fast/numpy. Then the chart's series under a second
# run among the first, beside the former scan back, with the ratio
# second/first (target: at most 2). Takes two to three minutes.
# Extra arguments go to the benchmark, e.g. --benchmark_filter=default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTSCSIM_BUILD_GUI=OFF >/dev/null
cmake --build build-bench --target tsc_sweep_bench tsc_series_bench
echo "== CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs);" \
     "$(grep -m1 '^flags' /proc/cpuinfo | grep -o 'avx512[a-z]*' | tr '\n' ' ')"

echo "== sweep benchmark (per_eval: time per integrand evaluation)"
build-bench/bench/tsc_sweep_bench --benchmark_out=build-bench/sweep.json \
    --benchmark_out_format=json "$@"

echo "== numpy, large run (n = 1e6, 200…400 K, double precision)"
/usr/bin/python3 bench/numpy_sweep.py | tee build-bench/numpy.txt

/usr/bin/python3 - <<'PY'
import json, re
runs = json.load(open("build-bench/sweep.json"))["benchmarks"]
numpy_ns = float(re.search(r"([0-9.]+) ns per evaluation", open("build-bench/numpy.txt").read())[1])
fast = [r for r in runs if r["name"].startswith("Sweep/large/fast/") and "per_eval" in r]
if not fast:
    print("(the large run was filtered out: no ratio)")
for r in fast:
    ns = r["per_eval"] * 1e9
    print(f"{r['name']}: {ns:.2f} ns per evaluation, fast/numpy = {ns / numpy_ns:.2f}")
PY

echo "== chart series: 10^5 points, then 10^5 more among them (CPU time, median of 5)"
build-bench/bench/tsc_series_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out=build-bench/series.json --benchmark_out_format=json
/usr/bin/python3 - <<'PY'
import json
runs = json.load(open("build-bench/series.json"))["benchmarks"]
median = {r["run_name"]: r["cpu_time"] for r in runs if r.get("aggregate_name") == "median"}
for kind in ("gap_buffer", "scan_back"):
    first = median.get(f"Series/{kind}/first")
    second = next((t for n, t in median.items() if n.startswith(f"Series/{kind}/second")), None)
    if first and second:
        print(f"{kind}: first {first:.2f} ms, second {second:.2f} ms, second/first = {second / first:.2f}")
PY
