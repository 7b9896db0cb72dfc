#!/usr/bin/python3
"""How tscsim-cli's fit does on measured glow curves, beside SciPy.

Fits every curve of the shared folder with `--peaks auto` and with the number of
peaks judged by eye (glow_curves.PEAKS_BY_EYE), in first and general order, and
prints one table: file, order, K asked, K found, FOM, number of warnings, whether
the peaks are believable ("sound") and if not why, wall-clock time and exit
status; beside each K-given row SciPy's least_squares on the same model with the
same K, started from hand guesses (glow_model.hand_guess). A summary follows.

Sound: no peak flagged; every maximum inside the data, or at most half a peak
width beyond either end; every maximum at least 0.3 % of the curve's; no two
maxima within 3 K; every E with a known standard error. A run without a report
is unsound, and so is a report without peaks. "Silent" counts unsound results
with no warning and no flag.

  real_curves.py [--cli build/cli/tscsim-cli] [--folder DIR] [--markdown]
                 [--synthetic] [--details] [--plot DIR]

--synthetic also fits curves made from the model with known answers (written to
a temporary folder) and prints the errors of E and Tm; --details prints each
run's peaks; --plot writes each curve with tscsim's K-given fit (red) and
SciPy's (blue) as PNG.
"""

import argparse
import math
import os
import statistics
import sys
import tempfile

import numpy as np

import glow_curves as gc
import glow_model as gm
import glow_png
import tscsim_runs as tr

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BETA_K_PER_S = gc.HEATING_RATE_K_PER_MIN / 60


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(REPOSITORY, "build/cli/tscsim-cli"))
    parser.add_argument("--folder",
                        default=os.path.join(REPOSITORY, "../shared/data/real-glow-curves"))
    parser.add_argument("--markdown", action="store_true", help="print the tables as Markdown")
    parser.add_argument("--synthetic", action="store_true",
                        help="also fit synthetic curves with known answers")
    parser.add_argument("--details", action="store_true", help="print every run's peaks")
    parser.add_argument("--plot", metavar="DIR", help="write PNG charts of the K-given fits")
    return parser.parse_args()


def number(value, digits=2):
    return "-" if value is None or (isinstance(value, float) and math.isnan(value)) else f"{value:.{digits}f}"


def print_table(header, rows, markdown):
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in rows:
            print("| " + " | ".join(row) + " |")
        return
    widths = [max(len(h), *(len(r[i]) for r in rows)) if rows else len(h)
              for i, h in enumerate(header)]
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)))
    for row in rows:
        print("  ".join(c.ljust(w) for c, w in zip(row, widths)))


def describe_peaks(run):
    return "; ".join(
        f"E {number(p.get('E_eV'), 3)}±{number(p.get('E_eV_stderr'), 3)} eV "
        f"V {p.get('V_per_s') or 0:.2g} Tm {number(p.get('Tm_K'), 1)} K Im {p.get('Im') or 0:.3g}"
        + (f" b {number(p.get('b'), 2)}" if p.get("order") not in (None, "first", 1) else "")
        + (f" [{', '.join(p['flags'])}]" if p.get("flags") else "")
        for p in run.peaks)


def tscsim_curve(run, order, T):
    """The curve tscsim reported, recomputed from its parameters by glow_model."""
    peaks = [tr.parameters(p, order) for p in run.peaks]
    bg = (run.report or {}).get("background") or {}
    with np.errstate(over="ignore", under="ignore", invalid="ignore"):
        return gm.curve_of(peaks, order, T, BETA_K_PER_S, bg.get("kind"), bg.get("values") or ())


# ---------------------------------------------------------------- measured curves

def measured(args):
    header = ["file", "order", "K asked", "K found", "FOM %", "warnings", "sound", "why not",
              "time s", "exit", "SciPy FOM %", "SciPy s"]
    rows, auto_runs, all_runs, general_worse = [], [], [], []
    for name, path, celsius in gc.measured_curves(args.folder):
        T, I = gc.read_two_columns(path, celsius)
        K, _ = gc.PEAKS_BY_EYE.get(name, (None, ""))
        fom_at = {}
        charts = [(I, glow_png.BLACK)]
        for order in ("first", "general"):
            for asked in ["auto"] + ([K] if K else []):
                run = tr.fit(args.cli, path, asked, order, celsius)
                reasons = tr.unsound_reasons(run, T, I)
                if run.report is not None and not run.peaks:
                    reasons.append("no peak")  # every measured curve here has one
                all_runs.append(run)
                if asked == "auto":
                    auto_runs.append((run, reasons))
                fom_at[(order, asked)] = (len(run.peaks), run.fom)
                scipy_fom = scipy_seconds = None
                if asked != "auto":
                    peaks, scipy_fom, scipy_seconds, _ = gm.fit(T, I, K, order, BETA_K_PER_S)
                    if args.plot:
                        charts.append((tscsim_curve(run, order, T), glow_png.RED))
                        with np.errstate(over="ignore", under="ignore"):
                            charts.append((gm.curve_of(peaks, order, T, BETA_K_PER_S), glow_png.BLUE))
                rows.append([name, order, str(asked), str(len(run.peaks)), number(run.fom),
                             str(len(run.warnings)), "no" if reasons else "yes",
                             ", ".join(reasons), number(run.seconds), str(run.status),
                             number(scipy_fom), number(scipy_seconds, 3)])
                if args.details:
                    print(f"# {name} {order} {asked}: {describe_peaks(run)}"
                          + (f" | {run.stderr}" if run.stderr else ""), file=sys.stderr)
        for asked in ("auto", K):
            first, general = fom_at.get(("first", asked)), fom_at.get(("general", asked))
            # b stops at 1.001, whose peak differs from a first-order one by parts in
            # ten thousand of its height: up to about 0.01 FOM points is that, not a worse fit.
            if first and general and first[0] == general[0] and general[1] > first[1] + 0.01:
                general_worse.append(f"{name} ({asked})")
        if args.plot:
            os.makedirs(args.plot, exist_ok=True)
            glow_png.plot(os.path.join(args.plot, name[:-4] + ".png"), T, charts)
    print_table(header, rows, args.markdown)

    sound = sum(1 for _, reasons in auto_runs if not reasons)
    silent = sum(1 for run, reasons in auto_runs if tr.silent(run, reasons))
    times = [run.seconds for run in all_runs]
    print()
    print(f"Automatic results sound: {sound} of {len(auto_runs)}; unsound without a warning or "
          f"flag: {silent}. General order worse than first at the same K: "
          f"{', '.join(general_worse) if general_worse else 'never'}. Time per run: median "
          f"{statistics.median(times):.2f} s, max {max(times):.2f} s.")


# ---------------------------------------------------------------- synthetic curves

def peak_errors(truth, reported):
    """'E +0.1 % Tm -0.2 K' per true peak, nearest reported maximum; 'missed' if none."""
    parts = []
    for t, f in gc.match_truth(truth, reported):
        if f is None:
            parts.append(f"{t['Tm']:.0f} K missed")
        else:
            parts.append(f"{t['Tm']:.0f} K: E {100 * gc.relative(f['E'], t['E']):+.3f} % "
                         f"Tm {f['Tm'] - t['Tm']:+.2f} K")
    return "; ".join(parts) if parts else "-"


def synthetic(args):
    header = ["curve", "fit", "K asked", "K found", "FOM %", "warnings", "errors against the truth",
              "time s", "exit"]
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        for curve in gc.synthetic_curves():
            path = curve.write(folder)
            T, I = curve.T, curve.current()
            extra = ["--background", "exponential"] if curve.background else []
            for asked in ("auto", curve.K or 1):
                run = tr.fit(args.cli, path, asked, curve.order, False, extra)
                reported = [{"E": p["E_eV"], "Tm": p["Tm_K"]} for p in run.peaks]
                errors = peak_errors(curve.truth, reported)
                if not curve.truth:
                    right = not run.peaks or run.warnings
                    errors = "right (no peak or a warning)" if right else "wrong: peaks without a warning"
                rows.append([curve.name, "tscsim", str(asked), str(len(run.peaks)), number(run.fom),
                             str(len(run.warnings)), errors, number(run.seconds), str(run.status)])
                if args.details:
                    print(f"# {curve.name} {asked}: {describe_peaks(run)}", file=sys.stderr)
            if curve.truth:
                peaks, fom, seconds, _ = gm.fit(T, I, curve.K, curve.order, BETA_K_PER_S,
                                                exponential_background=bool(curve.background))
                reported = [{"E": p[0], "Tm": gm.peak_maximum_K(p, curve.order, T, BETA_K_PER_S)}
                            for p in peaks]
                rows.append([curve.name, "SciPy (hand guesses)", str(curve.K), str(curve.K), number(fom),
                             "-", peak_errors(curve.truth, reported), number(seconds, 3), "-"])
    print()
    print_table(header, rows, args.markdown)


def main():
    args = arguments()
    np.seterr(all="ignore")  # the hand guesses try shapes that under- and overflow
    if not os.access(args.cli, os.X_OK):
        sys.exit(f"real_curves.py: {args.cli} is not an executable tscsim-cli (--cli PATH)")
    tr.require_model_agreement(args.cli, "real_curves.py")
    measured(args)
    if args.synthetic:
        synthetic(args)


if __name__ == "__main__":
    main()
