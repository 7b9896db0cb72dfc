"""Do the fit's standard errors cover the truth? Synthetic glow curves with known
answers are fitted by `tscsim-cli fit` with the true number of peaks, order and
background, and each true E is compared with the fitted one: an honest error has
|E − E_true| ≤ 2 standard errors for about 95 % of the peaks.

Only fits that reached the optimum count for the coverage: those whose residual
sum of squares is within 1.02× of the fit started from the true maxima and
energies (`--start`). The others are counted apart, with whether the fit said so
(a warning or a flag on the peak).

The curves: 1–4 peaks 10–60 K apart, first order and general order
(b 1.2–2.5), E 0.7–2.0 eV, 0.3–3 % noise that is Gaussian, proportional to the
signal or Poisson counts, no, constant or exponential background, 150–600
points, 60 K/min. Fixed seed: the same curves every run.

With `--auto` each curve is also fitted with `--peaks auto` and the rate at
which the true count comes out is printed.

    /usr/bin/python3 bench/error_coverage.py [--cli build/cli/tscsim-cli] [--curves 150] [--auto]
"""

import argparse
import collections
import math
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glow_model as gm  # noqa: E402
import tscsim_runs  # noqa: E402

BETA_K_PER_S = 1.0  # 60 K/min
SEED = 20261214
NOISE_KINDS = ("gaussian", "proportional", "poisson")
BACKGROUNDS = ("none", "constant", "exponential")
OPTIMUM_FACTOR = 1.02  # a fit within this of the fit started from the truth reached the optimum


def log10v_at(params, order, Tm, T):
    """log10 V that puts the peak's maximum at Tm (exact for the first order; by
    bisection on the maximum's place, which rises as V falls, for the general)."""
    first = gm.log10v_for_maximum(params[0], Tm, BETA_K_PER_S)
    if order == "first":
        return first
    lo, hi = first - 6, first + 6
    for _ in range(50):
        mid = (lo + hi) / 2
        if gm.peak_maximum_K([params[0], mid] + params[2:], order, T, BETA_K_PER_S) > Tm:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def make_curve(rng, index):
    """One curve with its truth: (T, I, truth, order, background, noise kind, level)."""
    order = "first" if index % 2 == 0 else "general"
    K = 1 + (index // 2) % 4
    noise_kind = NOISE_KINDS[(index // 8) % 3]
    background_kind = BACKGROUNDS[(index // 24) % 3]
    level = math.exp(rng.uniform(math.log(0.003), math.log(0.03)))
    points = int(rng.integers(150, 601))

    Tms = [float(rng.uniform(350, 450))]
    for _ in range(K - 1):
        Tms.append(Tms[-1] + float(rng.uniform(10, 60)))
    energies = [float(rng.uniform(0.7, 2.0)) for _ in range(K)]
    # The data start where the lowest peak is a trace and end past the highest one.
    widths = [gm.fwhm_K(E, Tm) for E, Tm in zip(energies, Tms)]
    T = np.linspace(Tms[0] - 2.5 * widths[0], Tms[-1] + 2.5 * widths[-1], points)
    truth = []
    for E, Tm in zip(energies, Tms):
        params = [E, 0.0, 10.0 + float(rng.uniform(-0.4, 0.3))]
        if order == "general":
            params.append(float(rng.uniform(1.2, 2.5)))
        params[1] = log10v_at(params, order, Tm, T)
        truth.append({"E": E, "Tm": Tm, "params": params})
    clean = gm.curve_of([t["params"] for t in truth], order, T, BETA_K_PER_S)
    top = clean.max()
    if background_kind == "constant":
        clean = clean + float(rng.uniform(0.02, 0.1)) * top
    elif background_kind == "exponential":
        C = float(rng.uniform(25, 50))
        end = float(rng.uniform(0.1, 0.4)) * top
        clean = clean + 0.01 * top + end * np.exp((T - T[-1]) / C)

    if noise_kind == "gaussian":
        I = clean + level * top * rng.standard_normal(points)
    elif noise_kind == "proportional":
        I = clean * (1 + level * rng.standard_normal(points))
    else:
        # Counts whose maximum has a relative spread of `level`.
        counts_at_top = 1 / level**2
        I = rng.poisson(clean / top * counts_at_top).astype(float)
    return T, I, truth, order, background_kind, noise_kind, level


def write_curve(folder, index, T, I):
    path = os.path.join(folder, f"curve{index:03d}.txt")
    with open(path, "w") as out:
        for t, i in zip(T, I):
            out.write(f"{t:.17g}\t{i:.17g}\n")
    return path


def residual_squares(run):
    """1 − R² is the residual sum of squares over a figure of the data alone."""
    r2 = (run.report or {}).get("r_squared")
    return math.nan if r2 is None else 1 - r2


def judge(cli, folder, index, rng_curve):
    T, I, truth, order, background_kind, noise_kind, level = rng_curve
    path = write_curve(folder, index, T, I)
    K = len(truth)
    common = ["--background", background_kind]
    given = tscsim_runs.fit(cli, path, K, order, False, common)
    starts = ",".join(f"{t['Tm']:.6g}:{t['E']:.6g}" for t in truth)
    from_truth = tscsim_runs.fit(cli, path, K, order, False, common + ["--start", starts])
    best = min(residual_squares(given), residual_squares(from_truth))
    reached = residual_squares(given) <= OPTIMUM_FACTOR * best
    # 2 % of the residual is still about 2.5 standard errors along some
    # direction on a few hundred points. A fit at the optimum itself has a
    # residual sum of squares within about 2 noise variances of the lowest,
    # which is a fraction 2/n of it.
    at_optimum = residual_squares(given) <= (1 + 2 / len(T)) * best
    peaks = []
    for t, f in gm_pairs(truth, given.peaks):
        if f is None:
            peaks.append({"z": math.inf, "said": bool(given.warnings)})
            continue
        error = f.get("E_eV_stderr")
        z = abs(f["E_eV"] - t["E"]) / error if error and error > 0 else math.inf
        peaks.append({"z": z, "said": bool(f.get("flags")) or bool(given.warnings)})
    return {"order": order, "noise": noise_kind, "reached": reached, "at_optimum": at_optimum,
            "peaks": peaks,
            "seconds": given.seconds}


def gm_pairs(truth, fitted):
    free = [dict(f, Tm=f["Tm_K"]) for f in fitted]
    pairs = []
    for t in sorted(truth, key=lambda t: t["Tm"]):
        near = min(free, key=lambda f: abs(f["Tm"] - t["Tm"]), default=None)
        if near is not None:
            free.remove(near)
        pairs.append((t, near))
    return pairs


def auto_count(cli, folder, index, curve):
    T, I, truth, order, background_kind, _, _ = curve
    path = os.path.join(folder, f"curve{index:03d}.txt")
    run = tscsim_runs.fit(cli, path, "auto", order, False)
    return order, len(run.peaks) == len(truth)


def print_coverage(results, key, what):
    print(f"Peaks of fits with the true K that reached the optimum ({what}):")
    print(f"{'order':8} {'noise':13} {'peaks':>5} {'|z| ≤ 1':>8} {'|z| ≤ 2':>8} {'median |z|':>10}")
    table = collections.defaultdict(list)
    for r in results:
        if r[key]:
            for p in r["peaks"]:
                table[(r["order"], r["noise"])].append(p["z"])
                table[(r["order"], "all")].append(p["z"])
                table[("all", "all")].append(p["z"])
    for group in sorted(table, key=lambda k: (k[0] == "all", k[0], k[1] == "all", k[1])):
        z = np.array(table[group])
        print(f"{group[0]:8} {group[1]:13} {len(z):5d} {percent(np.sum(z <= 1), len(z)):>8} "
              f"{percent(np.sum(z <= 2), len(z)):>8} {np.median(z):10.2f}")
    print()


def percent(part, whole):
    return f"{100 * part / whole:5.1f} %" if whole else "    –  "


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "cli", "tscsim-cli"))
    parser.add_argument("--curves", type=int, default=150)
    parser.add_argument("--auto", action="store_true", help="also the rate of true counts")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    rng = np.random.default_rng(SEED)
    curves = [make_curve(rng, i) for i in range(args.curves)]
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda i: judge(args.cli, folder, i, curves[i]),
                                range(len(curves))))
        counts = (list(pool.map(lambda i: auto_count(args.cli, folder, i, curves[i]),
                                range(len(curves)))) if args.auto else [])

    print_coverage(results, "reached",
                   f"residual within {OPTIMUM_FACTOR}× of the fit from the truth")
    print_coverage(results, "at_optimum", "residual within (1 + 2/n)× of the fit from the truth")

    missed = [r for r in results if not r["reached"]]
    wrong = [p for r in missed for p in r["peaks"] if p["z"] > 2]
    print(f"Fits that stopped short of the optimum: {len(missed)} of {len(results)}; "
          f"their peaks beyond 2 standard errors: {len(wrong)}, "
          f"of which said so (warning or flag): {sum(p['said'] for p in wrong)}")
    all_peaks = [p for r in results for p in r["peaks"]]
    print(f"All true peaks within 2 standard errors: "
          f"{percent(sum(p['z'] <= 2 for p in all_peaks), len(all_peaks))}")
    seconds = sorted(r["seconds"] for r in results)
    print(f"Fit time with K given: median {seconds[len(seconds) // 2]:.3f} s, "
          f"longest {seconds[-1]:.3f} s")
    if counts:
        for order in ("first", "general"):
            hits = [ok for o, ok in counts if o == order]
            print(f"--peaks auto finds the true count ({order} order): "
                  f"{sum(hits)} of {len(hits)} ({percent(sum(hits), len(hits)).strip()})")


if __name__ == "__main__":
    main()
