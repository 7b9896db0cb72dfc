#!/usr/bin/env bash
# Measures the sweep in an optimised tree (build-bench/, or $TSCSIM_BENCH_BUILD),
# each node-sum kernel the processor has side by side with numpy, in one run:
#   1. the sweep benchmark's fast path (default, large and long run) once per
#      kernel, TSCSIM_SIMD forced per run, against numpy's large run measured in
#      between: ns per integrand evaluation and the ratio fast/numpy;
#   2. the node-sum kernels alone beside the x87 loop, processor time per node
#      for steps of 32 to 10^6 nodes (a fixed cost per step shows in the short
#      ones);
#   3. the whole program, `tscsim-cli --precision 1000000` (n = 10^6 over
#      200…400 K), against numpy's large run in alternating pairs, per kernel:
#      median seconds and the ratio cli/numpy;
#   4. with --check first: the long exactness check of the SIMD kernels
#      (bench/SimdExactCheck.cpp, 10^9 random nodes each; about a minute or two).
#   5. the chart's series under a second run among the first, beside the former
#      scan back: second/first (target: at most 2).
# Takes a few minutes. Other arguments go to the benchmark, e.g.
# --benchmark_filter=large (default: the fast path of every run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=${TSCSIM_BENCH_BUILD:-build-bench}
check=0
if [[ "${1:-}" == "--check" ]]; then
    check=1
    shift
fi
filter=(--benchmark_filter=/fast/)
for argument in "$@"; do
    [[ "$argument" == --benchmark_filter=* ]] && filter=()
done

cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTSCSIM_BUILD_GUI=OFF >/dev/null
cmake --build $build --target tsc_sweep_bench tscsim-cli tsc_simd_exact_check tsc_series_bench \
    tsc_node_sum_bench

echo "== processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs), $(nproc) CPUs"
echo "   SIMD features: $(grep -m1 '^flags' /proc/cpuinfo | tr ' ' '\n' |
    grep -x -E 'avx2|fma|avx512f|avx512dq|avx512vl' | sort | xargs)"
targets=(scalar)
flags=$(grep -m1 '^flags' /proc/cpuinfo)
has() { [[ " $flags " == *" $1 "* ]]; }
if has avx2 && has fma; then targets+=(avx2); fi
if has avx512f && has avx512dq && has avx512vl; then targets+=(avx512); fi

if ((check)); then
    echo "== exactness of the SIMD kernels against the x87 loop, 10^9 random nodes"
    $build/bench/tsc_simd_exact_check --nodes 1e9
fi

numpy() { /usr/bin/python3 bench/numpy_sweep.py; }

echo "== sweep benchmark per kernel (per_eval: time per integrand evaluation)"
for target in "${targets[@]}"; do
    echo "-- TSCSIM_SIMD=$target"
    TSCSIM_SIMD=$target $build/bench/tsc_sweep_bench "${filter[@]}" \
        --benchmark_out="$build/sweep-$target.json" --benchmark_out_format=json "$@"
    numpy | tee "$build/numpy-$target.txt"
done

BUILD="$build" /usr/bin/python3 - "${targets[@]}" <<'PY'
import json, os, re, sys
print("== fast path per kernel against numpy's large run measured right after it")
for target in sys.argv[1:]:
    runs = json.load(open(f"{os.environ['BUILD']}/sweep-{target}.json"))["benchmarks"]
    numpy_ns = float(re.search(r"([0-9.]+) ns per evaluation",
                               open(f"{os.environ['BUILD']}/numpy-{target}.txt").read())[1])
    for r in runs:
        if "per_eval" not in r:
            continue
        ns = r["per_eval"] * 1e9
        ratio = f", fast/numpy = {ns / numpy_ns:.2f}" if r["name"].startswith("Sweep/large/") else ""
        print(f"{target:7} {r['name']:42} {ns:7.2f} ns per evaluation{ratio}")
PY

echo "== node-sum kernels alone, one thread (processor time, median of 3)"
$build/bench/tsc_node_sum_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/node-sum.json" --benchmark_out_format=json >/dev/null
BUILD="$build" /usr/bin/python3 - <<'PY'
import json, os
runs = json.load(open(f"{os.environ['BUILD']}/node-sum.json"))["benchmarks"]
for r in runs:
    if r.get("aggregate_name") == "median":
        print(f"{r['run_name']:32} {r['per_node'] * 1e9:6.2f} ns per node, "
              f"{r['cpu_time']:10.0f} ns per step")
PY

echo "== tscsim-cli --precision 1000000 against numpy, alternating pairs"
BUILD="$build" /usr/bin/python3 - "${targets[@]}" <<'PY'
import os, re, resource, statistics, subprocess, sys, time

# Wall time decides; processor time (all threads) is shown beside it, since on
# a machine busy with other work the wall time of two threads says little.
def timed(command, **kwargs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    out = subprocess.run(command, check=True, text=True, **kwargs).stdout
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime), out

def numpy_run():
    _, cpu, out = timed(["/usr/bin/python3", "bench/numpy_sweep.py"], capture_output=True)
    # The sweep's own time, without starting Python and importing numpy.
    return float(re.search(r"in ([0-9.]+) s", out)[1]), cpu

def cli_run(target):
    wall, cpu, _ = timed([f"{os.environ['BUILD']}/cli/tscsim-cli", "--precision", "1000000"],
                         stdout=subprocess.DEVNULL, env=dict(os.environ, TSCSIM_SIMD=target))
    return wall, cpu

for target in sys.argv[1:]:
    pairs = [(cli_run(target), numpy_run()) for _ in range(3)]
    cli = statistics.median(c[0] for c, _ in pairs)
    ref = statistics.median(n[0] for _, n in pairs)
    cliCpu = statistics.median(c[1] for c, _ in pairs)
    refCpu = statistics.median(n[1] for _, n in pairs)
    ratios = ", ".join(f"{c[0] / n[0]:.2f}" for c, n in pairs)
    print(f"{target:7} cli {cli:6.2f} s, numpy {ref:5.2f} s (medians of 3): "
          f"cli/numpy = {cli / ref:.2f} (pairs: {ratios}); "
          f"processor time cli {cliCpu:.2f} s, numpy {refCpu:.2f} s")
PY

echo "== chart series: 10^5 points, then 10^5 more among them (CPU time, median of 5)"
$build/bench/tsc_series_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/series.json" --benchmark_out_format=json
BUILD="$build" /usr/bin/python3 - <<'PY'
import json, os
runs = json.load(open(f"{os.environ['BUILD']}/series.json"))["benchmarks"]
median = {r["run_name"]: r["cpu_time"] for r in runs if r.get("aggregate_name") == "median"}
for kind in ("gap_buffer", "scan_back"):
    first = median.get(f"Series/{kind}/first")
    second = next((t for n, t in median.items() if n.startswith(f"Series/{kind}/second")), None)
    if first and second:
        print(f"{kind}: first {first:.2f} ms, second {second:.2f} ms, second/first = {second / first:.2f}")
PY
