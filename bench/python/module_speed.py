"""How fast the Python module is around the C++ it calls.

    PYTHONPATH=build/python /usr/bin/python3 bench/python/module_speed.py [--curves 200]

Prints, with the processor's model:
- fit_many over synthetic glow curves with one worker and with two, and the
  ratio of their throughputs (on two free cores, near 2);
- the Python layer's share of a fit: the wall time of tscsim.fit against the
  C++ fit's own time (result.seconds), for those short fits and for typical
  ones (on Python's main thread a fit runs in a thread of its own, so that
  Ctrl+C is heard: starting it is most of the layer's cost);
- reading a curve of 10^6 points: tscsim.read_curve, whose arrays are views
  of the C++ vectors, against what one copy of them into new arrays costs,
  and against tscsim-cli shape on the same file (the C++ read, the method
  and the start of a process).
Run it on an idle machine: other work on the cores shows in every figure.
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

import numpy as np

import tscsim


def processor():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown"


def synthetic_curves(count, peaks=1, points_per_kelvin=1):
    """First-order peaks on a constant background, with counting noise."""
    shape = 0
    for energy, frequency in ((1.0, 1e11), (1.25, 1e13))[:peaks]:
        T, I = tscsim.simulate(energy=energy, frequency=frequency, heating_rate=60,
                               density=1e13, start=300, end=550, precision=20)
        shape = shape + I / I.max()
    fine = np.arange(300, 550 + 1e-9, 1 / points_per_kelvin)
    shape = np.interp(fine, T, shape)
    rng = np.random.default_rng(7)
    curves = []
    for _ in range(count):
        height = rng.uniform(2e3, 2e4)
        curves.append((fine.copy(), rng.poisson(shape * height + 30).astype(float)))
    return curves


OPTIONS = dict(heating_rate=60, peaks=1, background="constant")


def best_of(runs, work):
    times = []
    for _ in range(runs):
        begun = time.perf_counter()
        work()
        times.append(time.perf_counter() - begun)
    return min(times)


def throughput(curves, runs):
    print(f"fit_many over {len(curves)} curves ({len(curves[0][0])} points, 1 peak), "
          f"best of {runs}:")
    rates = {}
    for workers in (1, 2):
        seconds = best_of(runs, lambda: tscsim.fit_many(curves, workers=workers, **OPTIONS))
        rates[workers] = len(curves) / seconds
        print(f"  workers={workers}: {seconds:8.3f} s  {rates[workers]:8.1f} fits/s")
    print(f"  throughput 2 workers / 1 worker: {rates[2] / rates[1]:.2f}")


def python_share(what, curves, options):
    walls, inner = [], []
    for T, I in curves:
        begun = time.perf_counter()
        result = tscsim.fit(T, I, **options)
        walls.append(time.perf_counter() - begun)
        inner.append(result.seconds)
    extra = [w - s for w, s in zip(walls, inner)]
    share = sum(extra) / sum(walls)
    print(f"Python layer, {what}: median fit {statistics.median(walls) * 1e3:.3f} ms,"
          f" of which outside the C++ fit {statistics.median(extra) * 1e6:.1f} µs (median);"
          f" share of the total time {share * 100:.3f} %")


def reading(cli, points, runs):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "large.txt")
        T = np.linspace(300, 600, points)
        I = 1e-12 * np.exp(-((T - 450) / 30) ** 2) + 1e-15
        np.savetxt(path, np.column_stack([T, I]), fmt="%.10g")
        small = os.path.join(folder, "small.txt")
        np.savetxt(small, np.column_stack([T[::points // 1000], I[::points // 1000]]),
                   fmt="%.10g")

        curve = tscsim.read_curve(path)
        views = not curve.T.flags.owndata and not curve.I.flags.owndata
        read = best_of(runs, lambda: tscsim.read_curve(path))
        copy = best_of(runs, lambda: (np.array(curve.T), np.array(curve.I)))
        print(f"reading {points} points ({os.path.getsize(path) / 1e6:.1f} MB), best of {runs}:")
        print(f"  tscsim.read_curve:            {read * 1e3:9.2f} ms"
              f"  (arrays are views of the C++ vectors: {'yes' if views else 'NO'})")
        print(f"  one copy of T and I in NumPy: {copy * 1e3:9.2f} ms")
        if cli:
            def run(file):
                subprocess.run([cli, "shape", file], capture_output=True, check=False)
            large = best_of(runs, lambda: run(path))
            start = best_of(runs, lambda: run(small))
            print(f"  tscsim-cli shape:             {large * 1e3:9.2f} ms"
                  f"  ({start * 1e3:.2f} ms of it for 1000 points: the process and method)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--curves", type=int, default=200)
    parser.add_argument("--points", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cli", default=os.environ.get("TSCSIM_CLI") or str(
        Path(tscsim.__file__).resolve().parents[2] / "cli" / "tscsim-cli"))
    options = parser.parse_args()
    cli = options.cli if os.access(options.cli, os.X_OK) else None

    print(f"processor: {processor()}, {os.cpu_count()} CPUs; load average "
          f"{' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    curves = synthetic_curves(options.curves)
    throughput(curves, options.runs)
    python_share(f"{len(curves)} fits as above", curves, OPTIONS)
    typical = synthetic_curves(max(2, options.curves // 10), peaks=2, points_per_kelvin=4)
    python_share(f"{len(typical)} fits of 2 peaks, 1001 points, peaks auto", typical,
                 dict(heating_rate=60))
    reading(cli, options.points, options.runs)


if __name__ == "__main__":
    main()
