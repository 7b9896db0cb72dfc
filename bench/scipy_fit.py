#!/usr/bin/python3
"""The four-peak curve of tsc_fit_bench fitted with SciPy's least_squares, as a
scientist would do it: the same first-order model and constants, residuals
scaled by the curve's maximum, E2 from scipy.special.expn, and a start near the
known peaks (E 3 % high, the maxima 2 K off, N 12 % high). tsc_fit_bench starts
from nothing.

Usage: scipy_fit.py CURVE.csv [REPEATS]
Prints the fitted energies, their worst relative error, and the time per fit,
wall-clock and CPU (all threads of the process): median, minimum and maximum
over the repeats.
"""

import math
import sys
import time

import numpy as np
from scipy.optimize import least_squares
from scipy.special import expn

K = 1.3807e-23  # J/K
EV = 1.6e-19  # J
Q = 1.607e-19  # C
AREA_M2 = 1e-6


def read(path):
    beta, peaks = None, []
    for line in open(path):
        if line.startswith("# heating rate"):
            beta = float(line.split()[3])
        elif line.startswith("# peak"):
            peaks.append({k: float(v) for k, v in (f.split("=") for f in line.split()[2:])})
    data = np.loadtxt(path, delimiter=",", comments="#", skiprows=len(peaks) + 2)
    return beta, peaks, data[:, 0], data[:, 1]


def main():
    beta, known, T, I = read(sys.argv[1])
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    top = I.max()
    y = I / top
    T0 = T[0]

    def model(p):
        f = np.zeros_like(T)
        for E, log10V, log10N in p.reshape(-1, 3):
            a = E * EV / K
            F = T * expn(2, a / T) - T0 * expn(2, a / T0)
            f += np.exp(math.log(Q * 1e4 * AREA_M2 / top) + (log10V + log10N) * math.log(10)
                        - a / T - 10.0**log10V / beta * F)
        return f

    def residuals(p):
        return model(p) - y

    start = []
    for p in known:
        E = 1.03 * p["E_eV"]
        Tm = p["Tm_K"] + 2
        xm = E * EV / (K * Tm)
        start += [E, (math.log(beta * xm / Tm) + xm) / math.log(10), p["log10N"] + 0.05]
    start = np.array(start)

    wall, cpu = [], []
    for _ in range(repeats):
        t, c = time.perf_counter(), time.process_time()
        fit = least_squares(residuals, start, xtol=1e-12, ftol=1e-12, gtol=1e-12)
        wall.append(time.perf_counter() - t)
        cpu.append(time.process_time() - c)
    energies = fit.x[0::3]
    worst = max(abs(e / p["E_eV"] - 1) for e, p in zip(energies, known))
    print("scipy energies:", " ".join(f"{e:.6f}" for e in energies),
          f"worst relative error {worst:.1e}, {fit.nfev} evaluations")
    for name, times in (("wall", wall), ("cpu", cpu)):
        print(f"scipy {name} ms per fit: median {1e3 * np.median(times):.3f} "
              f"min {1e3 * min(times):.3f} max {1e3 * max(times):.3f}")


if __name__ == "__main__":
    main()
