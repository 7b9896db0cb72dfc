#!/usr/bin/python3
"""How well tscsim-cli fits several curves of one sample together, on curves with known answers.

Each set is one sample measured at three to five heating rates: curves made with
glow_model from known peaks (one to four, first or general order, overlapping
as glow peaks do), the fill N of every trap varied by up to ±20 % from curve to
curve as it varies between runs, and Gaussian noise of 1 % of each curve's
maximum (fixed seeds, so every run sees the same curves), on a 1 K grid that
holds all peaks at all rates. For each set the script runs

  tscsim-cli fit a b c --heating-rate 1,2,5 --peaks K     (the global fit, true K)
  tscsim-cli fit a b c --heating-rate 1,2,5 --peaks auto
  tscsim-cli fit a --heating-rate 1 --peaks K              (each curve alone)

all with `--order` as made and `--format json`, and prints two tables. Per set:
time, warnings and FOM of the global fit with K given, the count `--peaks auto`
found with its time and warnings, and the single fits' time. Per true peak,
matched to a fitted one by Tm (at the first rate for the global fit, at each
curve's own rate for the single fits): E's error in %, V as the factor
true/fitted, z = (fitted − true)/σ for E and for ln V (σ of ln V is σ_V/V),
the global fit's σ_E divided by the smallest σ_E of the single fits, the
E error of that best single fit, and the heating-rate method's E from the
report (± its stated error) with its z and its difference from the shared E;
the report takes that method on the maxima of each curve's own fit. A summary counts the peaks that meet |E error| ≤ 0.5 %,
V within a factor 1.3, |z| ≤ 2 for E and for ln V, and global σ_E ≤ best
single σ_E. With honest standard errors about 95 % of the z lie within 2.

  global_fit_check.py [--cli build/cli/tscsim-cli] [--markdown] [--quick] [--draws N] [--keep DIR]

--quick fits four of the sets only; --draws N fits every set N times with other
fills and noise (the sets after the first draw named `set#1`, `set#2`, ...), for
a larger sample of z; --keep DIR writes the curves there (named after the set
and the rate) instead of a temporary folder, to rerun a fit by hand.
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
import tscsim_runs as tr

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOISE_OF_MAXIMUM = 0.01
FILL_SPREAD = 0.2  # each curve's N of each trap within ±20 % of the set's
GRID_STEP_K = 1.0
SHOWN_FRACTION = 1e-3  # the grid covers where some curve exceeds this part of its maximum

# The limits the summary counts against.
E_ERROR_PERCENT = 0.5
V_FACTOR = 1.3
Z_LIMIT = 2.0


class CurveSet:
    """Curves of one sample at several heating rates [K/min] from peaks given as
    (E, Tm at the first rate, log10 N[, b])."""

    def __init__(self, name, order, rates, peaks, seed):
        self.name, self.order, self.rates, self.seed = name, order, tuple(rates), seed
        self.given = peaks
        # First a generous grid to find where the curves lie, then the grid they are written on;
        # the peaks are placed again on it because the escape integral starts at its first point.
        tms = [p[1] for p in peaks]
        self.T = grid(min(tms) - 120, max(tms) + 150)
        self.params = self.place_peaks()
        lo, hi = self.shown_range()
        self.T = grid(lo - 10, hi + 10)
        self.params = self.place_peaks()

    @property
    def K(self):
        return len(self.params)

    def beta(self, i):
        return self.rates[i] / 60

    def place_peaks(self):
        """glow_model parameters with V chosen so that each maximum lies at its Tm at the first rate."""
        params = []
        for p in self.given:
            E, Tm, log10N = p[:3]
            q = [E, gm.log10v_for_maximum(E, Tm, self.beta(0)), log10N] + list(p[3:])
            if self.order != "first":
                # The maximum's place depends on V/β alone: find V at glow_curves' rate, then scale.
                q[1] = gc.general_order_log10v(q, Tm, self.T) + math.log10(self.beta(0) / gc.BETA_K_PER_S)
            params.append(q)
        return params

    def shown_range(self):
        lo, hi = math.inf, -math.inf
        for i in range(len(self.rates)):
            I = gm.curve_of(self.params, self.order, self.T, self.beta(i))
            shown = self.T[I > SHOWN_FRACTION * I.max()]
            lo, hi = min(lo, shown[0]), max(hi, shown[-1])
        return lo, hi

    def truth(self, i):
        """The true peaks at the i-th rate as glow_curves.match_truth takes them."""
        return [{"peak": n, "E": p[0], "log10V": p[1],
                 "Tm": gm.peak_maximum_K(p, self.order, self.T, self.beta(i)),
                 **({"b": p[3]} if self.order != "first" else {})} for n, p in enumerate(self.params)]

    def write(self, folder):
        """One file per rate; the fills and the noise from the set's own seed."""
        rng = np.random.default_rng(self.seed)
        paths = []
        for i, rate in enumerate(self.rates):
            filled = [[p[0], p[1], p[2] + math.log10(1 + rng.uniform(-FILL_SPREAD, FILL_SPREAD))] + p[3:]
                      for p in self.params]
            I = gm.curve_of(filled, self.order, self.T, self.beta(i))
            I = I + NOISE_OF_MAXIMUM * I.max() * rng.standard_normal(len(I))
            path = os.path.join(folder, f"{self.name}_{rate:g}Kmin.txt")
            np.savetxt(path, np.column_stack([self.T, I]), fmt="%.17g", delimiter="\t")
            paths.append(path)
        return paths


def grid(lo, hi):
    lo, hi = 5 * math.floor(lo / 5), 5 * math.ceil(hi / 5)
    return np.arange(lo, hi + GRID_STEP_K / 2, GRID_STEP_K)


def curve_sets(draw=0):
    """Maxima 20 to 50 K apart at the first rate, E 0.8–1.7 eV (V about 1e8 to 1e15 s⁻¹)."""
    first, general = "first", "general"
    wide = (0.5, 1, 2, 5, 10)
    sets = [
        ("one_first", first, (1, 2, 5), [(1.0, 400, 10.0)]),
        ("one_first_wide_rates", first, wide, [(1.4, 450, 10.0)]),
        ("one_general_b1.5", general, (1, 2, 5), [(1.1, 420, 10.0, 1.5)]),
        ("two_first_overlapping", first, (1, 2, 5), [(1.0, 400, 10.0), (1.2, 425, 10.0)]),
        ("two_first_shoulder", first, (1, 2, 5, 10), [(1.1, 400, 10.0), (1.3, 420, 9.7)]),
        ("two_first_wide_rates", first, wide, [(0.9, 380, 10.0), (1.3, 430, 10.2)]),
        ("two_general_b1.5", general, (1, 2, 5), [(1.0, 400, 10.0, 1.5), (1.3, 440, 10.0, 1.5)]),
        ("two_general_b1.5_b2", general, wide, [(1.2, 410, 10.0, 1.5), (1.5, 455, 9.8, 2.0)]),
        ("three_first", first, (1, 2, 5, 10), [(0.9, 380, 10.0), (1.3, 410, 10.2), (1.6, 450, 10.0)]),
        ("three_general_b1.5", general, (0.5, 1, 2, 5),
         [(0.9, 370, 10.0, 1.5), (1.2, 410, 10.2, 1.5), (1.5, 455, 10.0, 1.5)]),
        ("four_first", first, wide, [(0.8, 350, 10.0), (1.0, 390, 10.3), (1.3, 430, 10.0), (1.7, 480, 9.8)]),
        ("four_general_b1.5", general, (1, 2, 5),
         [(0.8, 350, 10.0, 1.5), (1.0, 390, 10.3, 1.5), (1.3, 430, 10.0, 1.5), (1.7, 480, 9.8, 1.5)]),
    ]
    # Draw 0 keeps the names; further draws (other fills and noise) are told apart by a suffix.
    return [CurveSet(name + (f"#{draw}" if draw else ""), order, rates, peaks, 20261214 + n + 1000 * draw)
            for n, (name, order, rates, peaks) in enumerate(sets)]


QUICK = ("one_first", "two_first_overlapping", "two_general_b1.5", "three_first")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(REPOSITORY, "build/cli/tscsim-cli"))
    parser.add_argument("--markdown", action="store_true", help="print the tables as Markdown")
    parser.add_argument("--quick", action="store_true", help="fit a few sets only")
    parser.add_argument("--keep", metavar="DIR", help="write the curves to DIR and keep them")
    parser.add_argument("--draws", type=int, default=1,
                        help="fit every set with this many draws of fills and noise (default 1)")
    return parser.parse_args()


def fit(cli, paths, rates, peaks, order):
    return tr.run([cli, "fit", *paths, "--heating-rate", ",".join(f"{r:g}" for r in rates),
                   "--peaks", str(peaks), "--order", order, "--format", "json"])


def number(value, digits=2, sign=""):
    if value is None or (isinstance(value, float) and not math.isfinite(value)):
        return "-"
    return f"{value:{sign}.{digits}f}"


def print_table(header, rows, markdown):
    if markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in rows:
            print("| " + " | ".join(row) + " |")
        return
    widths = [max(len(h), *(len(r[i]) for r in rows)) if rows else len(h) for i, h in enumerate(header)]
    print("  ".join(h.ljust(w) for h, w in zip(header, widths)))
    for row in rows:
        print("  ".join(c.ljust(w) for c, w in zip(row, widths)))


def matched(truth, run):
    """[(true peak, (index in the report, reported peak) or None)] by Tm."""
    reported = [{"Tm": p["Tm_K"], "at": (n, p)} for n, p in enumerate(run.peaks) if p.get("Tm_K") is not None]
    return [(t, f["at"] if f else None) for t, f in gc.match_truth(truth, reported)]


def z_score(fitted, true, stderr):
    return (fitted - true) / stderr if stderr else math.nan


class PeakResult:
    """One true peak against the global fit, the single fits and the heating-rate method."""

    def __init__(self, true, found, singles, rate_method):
        self.true = true
        self.found = found is not None
        self.e_error = self.v_factor = self.z_e = self.z_v = math.nan
        self.sigma_ratio = self.single_e_error = self.rate_e = self.rate_sigma = self.rate_z = math.nan
        self.rate_minus_shared = math.nan
        self.b = None
        best = min((p for p in singles if p.get("E_eV_stderr")), key=lambda p: p["E_eV_stderr"], default=None)
        if best is not None:
            self.single_e_error = 100 * gc.relative(best["E_eV"], true["E"])
        if found is None:
            return
        index, p = found
        self.e_error = 100 * gc.relative(p["E_eV"], true["E"])
        true_ln_v = true["log10V"] * gm.LN10
        self.v_factor = math.exp(true_ln_v) / p["V_per_s"]
        self.z_e = z_score(p["E_eV"], true["E"], p.get("E_eV_stderr"))
        sigma_ln_v = (p.get("V_per_s_stderr") or math.nan) / p["V_per_s"]
        self.z_v = z_score(math.log(p["V_per_s"]), true_ln_v, sigma_ln_v)
        if best is not None and p.get("E_eV_stderr") is not None:
            self.sigma_ratio = p["E_eV_stderr"] / best["E_eV_stderr"]
        method = rate_method[index] if index < len(rate_method) else None
        if method and method.get("E_eV") is not None:
            self.rate_e = method["E_eV"]
            self.rate_sigma = method.get("E_eV_stderr") or math.nan
            self.rate_z = z_score(self.rate_e, true["E"], self.rate_sigma)
            self.rate_minus_shared = self.rate_e - p["E_eV"]
        if "b" in true:
            self.b = p.get("b")

    def meets(self):
        """Which of the summary's limits this peak meets; NaN (missed, unknown error) meets none."""
        return {
            "e": abs(self.e_error) <= E_ERROR_PERCENT,
            "v": max(self.v_factor, 1 / self.v_factor) <= V_FACTOR if self.v_factor > 0 else False,
            "z_e": abs(self.z_e) <= Z_LIMIT,
            "z_v": abs(self.z_v) <= Z_LIMIT,
            "sigma": self.sigma_ratio <= 1,
            "rate": abs(self.rate_z) <= Z_LIMIT,
        }

    def row(self, set_name):
        t = self.true
        b = f"{t['b']:.2f} → {number(self.b)}" if "b" in t else "-"
        return [set_name, f"{t['E']:.2f}", f"{t['Tm']:.1f}", b,
                number(self.e_error, 3, "+") if self.found else "missed",
                number(self.v_factor, 3), number(self.z_e, 1, "+"), number(self.z_v, 1, "+"),
                number(self.sigma_ratio, 2), number(self.single_e_error, 3, "+"),
                f"{number(self.rate_e, 4)} ± {self.rate_sigma:.2g}" if math.isfinite(self.rate_e) else "-",
                f"{self.rate_z:+.3g}" if math.isfinite(self.rate_z) else "-",
                f"{self.rate_minus_shared:+.2g}" if math.isfinite(self.rate_minus_shared) else "-"]


def check(cli, curve_set, folder):
    """(set row, [PeakResult], global fit with K, auto fit)."""
    paths = curve_set.write(folder)
    order, K, rates = curve_set.order, curve_set.K, curve_set.rates
    together = fit(cli, paths, rates, K, order)
    auto = fit(cli, paths, rates, "auto", order)
    singles = [fit(cli, [path], [rate], K, order) for path, rate in zip(paths, rates)]
    # Each true peak's match in every single fit, at that curve's own rate.
    single_matches = {}
    for i, run in enumerate(singles):
        for t, found in matched(curve_set.truth(i), run):
            single_matches.setdefault(t["peak"], []).append(found[1] if found else {})
    rate_method = (together.report or {}).get("heating_rate_method") or []
    results = [PeakResult(t, found, single_matches.get(t["peak"], []), rate_method)
               for t, found in matched(curve_set.truth(0), together)]
    report = together.report or {}
    row = [curve_set.name, order, ",".join(f"{r:g}" for r in rates), str(K), str(together.status),
           str(len(together.peaks)), number(together.seconds), str(len(together.warnings)),
           number(together.fom), "yes" if report.get("converged") else "no",
           str(len(auto.peaks)), number(auto.seconds), str(len(auto.warnings)),
           number(sum(r.seconds for r in singles)),
           str(sum(len(r.warnings) for r in singles))]
    return row, results, together, auto


def summary(results, together_runs, auto_right):
    """auto_right: per set, whether --peaks auto found the true count."""
    n = len(results)
    counts = {key: sum(1 for r in results if r.meets()[key])
              for key in ("e", "v", "z_e", "z_v", "sigma", "rate")}
    ratios = [r.sigma_ratio for r in results if math.isfinite(r.sigma_ratio)]
    times = [run.seconds for run in together_runs]
    print(f"Peaks meeting each limit, of {n}: |E error| <= {E_ERROR_PERCENT} %: {counts['e']}; "
          f"V within a factor {V_FACTOR}: {counts['v']}; |z E| <= {Z_LIMIT:g}: {counts['z_e']}; "
          f"|z ln V| <= {Z_LIMIT:g}: {counts['z_v']}; global sigma_E <= best single: {counts['sigma']}"
          + (f" (median ratio {statistics.median(ratios):.2f}, max {max(ratios):.2f})" if ratios else "")
          + f". Heating-rate method's E within |z| <= {Z_LIMIT:g}: {counts['rate']}. "
          f"--peaks auto found the true count in {sum(auto_right)} of {len(auto_right)} sets. "
          f"Global fit with K: median {statistics.median(times):.2f} s, max {max(times):.2f} s.")


def main():
    args = arguments()
    if not os.access(args.cli, os.X_OK):
        sys.exit(f"global_fit_check.py: {args.cli} is not an executable tscsim-cli (--cli PATH)")
    np.seterr(all="ignore")  # the peaks underflow far from their maxima
    tr.require_model_agreement(args.cli, "global_fit_check.py")
    sets = [s for draw in range(args.draws) for s in curve_sets(draw)
            if not args.quick or s.name.split("#")[0] in QUICK]
    set_rows, results, together_runs, auto_right = [], [], [], []
    with tempfile.TemporaryDirectory() as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        peak_rows = []
        for curve_set in sets:
            row, peaks, together, auto = check(args.cli, curve_set, folder)
            set_rows.append(row)
            together_runs.append(together)
            auto_right.append(len(auto.peaks) == curve_set.K)
            results += peaks
            peak_rows += [p.row(curve_set.name) for p in peaks]
    print_table(["set", "order", "rates K/min", "K", "exit", "K found", "time s", "warnings", "FOM %",
                 "converged", "auto K", "auto s", "auto warnings", "single fits s", "single warnings"],
                set_rows, args.markdown)
    print()
    print_table(["set", "true E eV", "true Tm K", "b true → fit", "E error %", "V true/fit", "z E",
                 "z ln V", "σE global/best single", "best single E error %", "rate method E eV", "its z",
                 "rate − shared E eV"], peak_rows, args.markdown)
    print()
    summary(results, together_runs, auto_right)


if __name__ == "__main__":
    main()
