#!/usr/bin/python3
"""Times tscsim-cli fit on several curves beside SciPy's least_squares.

For each measured curve of the shared folder and each synthetic curve of
glow_curves: `tscsim-cli fit` with K given (K judged by eye, or the true K) and
with `--peaks auto`, both from nothing, and SciPy on the same model with the same
K, started from the true answer on the synthetic curves and from hand guesses on
the measured ones. Each timing is repeated (3 times by default) and the median
printed. tscsim's times are the whole process's wall clock ("run") and the fit's
own time from its report ("fit"); the ratios divide them by SciPy's fit time.
Both sides' FOM stand beside the times, so that a fast wrong answer shows.
First order on the measured curves; the synthetic ones in their own order, with
the exponential background where they have one.

  fit_timing.py [--cli build/cli/tscsim-cli] [--folder DIR] [--repeats 3]
"""

import argparse
import os
import statistics
import sys
import tempfile

import numpy as np

import glow_curves as gc
import glow_model as gm
import tscsim_runs as tr

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BETA_K_PER_S = gc.HEATING_RATE_K_PER_MIN / 60


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(REPOSITORY, "build/cli/tscsim-cli"))
    parser.add_argument("--folder",
                        default=os.path.join(REPOSITORY, "../shared/data/real-glow-curves"))
    parser.add_argument("--repeats", type=int, default=3)
    return parser.parse_args()


def tscsim_times(args, path, asked, order, celsius, extra):
    """(run s, fit s, K found, exit status, FOM %): medians of the times over the
    repeats, the rest from the last run (the fit is deterministic)."""
    runs = [tr.fit(args.cli, path, asked, order, celsius, extra) for _ in range(args.repeats)]
    fit_seconds = [(r.report or {}).get("seconds") for r in runs]
    fit_median = statistics.median(fit_seconds) if None not in fit_seconds else float("nan")
    last = runs[-1]
    return statistics.median(r.seconds for r in runs), fit_median, len(last.peaks), last.status, last.fom


def cell(value, digits=4):
    return "-" if value is None or value != value else f"{value:.{digits}f}"


def main():
    args = arguments()
    np.seterr(all="ignore")  # the hand guesses try shapes that under- and overflow
    if not os.access(args.cli, os.X_OK):
        sys.exit(f"fit_timing.py: {args.cli} is not an executable tscsim-cli (--cli PATH)")
    tr.require_model_agreement(args.cli, "fit_timing.py")
    header = ("curve", "K", "K run s", "K fit s", "exit", "K FOM %", "auto run s", "auto fit s",
              "auto K", "SciPy s", "SciPy FOM %", "SciPy from", "K run/SciPy", "K fit/SciPy")
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        cases = []
        for name, path, celsius in gc.measured_curves(args.folder):
            K = gc.PEAKS_BY_EYE.get(name, (1, ""))[0]
            T, I = gc.read_two_columns(path, celsius)
            cases.append((name, path, celsius, "first", K, [], T, I, None, None, "guesses"))
        for curve in gc.synthetic_curves():
            extra = ["--background", "exponential"] if curve.background else []
            start = [t["params"] for t in curve.truth] or None
            cases.append((curve.name, curve.write(folder), False, curve.order, curve.K, extra, curve.T,
                          curve.current(), start, curve.background, "truth"))
        for name, path, celsius, order, K, extra, T, I, start, background, origin in cases:
            if K:
                k_run, k_fit, _, k_status, k_fom = tscsim_times(args, path, K, order, celsius, extra)
                fits = [gm.fit(T, I, K, order, BETA_K_PER_S, start=start,
                               exponential_background=background or bool(extra))
                        for _ in range(args.repeats)]
                scipy = statistics.median(f[2] for f in fits)
                scipy_fom = fits[-1][1]
            else:
                k_run = k_fit = scipy = k_fom = scipy_fom = float("nan")
                k_status = "-"
            auto_run, auto_fit, auto_K, _, _ = tscsim_times(args, path, "auto", order, celsius, extra)
            rows.append((name, str(K), cell(k_run), cell(k_fit), str(k_status), cell(k_fom, 2),
                         cell(auto_run), cell(auto_fit), str(auto_K), cell(scipy), cell(scipy_fom, 2),
                         origin if K else "-", cell(k_run / scipy, 2), cell(k_fit / scipy, 2)))
    widths = [max(len(h), *(len(r[i]) for r in rows)) for i, h in enumerate(header)]
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)))
    for row in rows:
        print("  ".join(c.ljust(w) for c, w in zip(row, widths)))
    ratios = [float(r[-1]) for r in rows if r[-1] != "-"]
    if ratios:
        print(f"K fit/SciPy over {len(ratios)} curves: median {statistics.median(ratios):.2f}, "
              f"max {max(ratios):.2f}")


if __name__ == "__main__":
    main()
