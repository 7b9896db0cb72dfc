#!/usr/bin/python3
"""The sweep as a scientist would write it in numpy: double precision, the
integrand vectorised over the interior nodes, one Python iteration per
temperature. For comparing speed with tscsim; its last digits differ (double
instead of extended precision).

Prints one line: evaluations, seconds, ns per integrand evaluation.
"""

import argparse
import math
import time

import numpy as np

K = 1.3807e-23  # J/K
Q = 1.607e-19  # C


def sweep(S, E, V, B, n, N, To, Tend):
    E_J = E * 1.6e-19
    B_Ks = B / 60.0
    N_m2 = N * 1e4
    S_m2 = S * 1e-6
    nodes = np.arange(1.0, math.floor(n - 1) + 1.0)  # interior nodes i = 1 … ⌊n − 1⌋
    f = lambda x: np.exp(-E_J / (K * x))
    points = []
    T = To
    while T <= Tend:
        h = (T - To) / n
        integral = (f(T) + f(To) + 2.0 * f(nodes * h + To).sum()) * h * 0.5
        I = Q * V * N_m2 * S_m2 * math.exp(-E_J / (K * T) - V / B_Ks * integral)
        points.append((T, I))
        T += 1.0
    return points


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--precision", type=float, default=1e6, help="n (default 1e6)")
    parser.add_argument("--start", type=float, default=200.0, help="To (default 200)")
    parser.add_argument("--end", type=float, default=400.0, help="T (default 400)")
    parser.add_argument("--print", action="store_true", help="print the points too")
    args = parser.parse_args()

    start = time.perf_counter()
    points = sweep(1.0, 0.8, 1e8, 2.0, args.precision, 1e13, args.start, args.end)
    seconds = time.perf_counter() - start
    per_step = math.floor(args.precision - 1) + 2 if args.precision >= 2 else 2
    evaluations = len(points) * per_step
    if args.print:
        for T, I in points:
            print(f"{T:g} {I:.6e}")
    print(f"numpy: {evaluations} evaluations in {seconds:.3f} s, "
          f"{seconds / evaluations * 1e9:.2f} ns per evaluation")


if __name__ == "__main__":
    main()
