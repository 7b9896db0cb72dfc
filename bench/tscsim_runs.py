"""Runs `tscsim-cli fit … --format json` and judges what it reports.

Works with today's report and with the reworked one: keys it does not know
yet (`warnings`, each peak's `flags`) count as empty.
"""

import io
import json
import math
import subprocess
import time

import numpy as np

import glow_model as gm

# What makes a reported peak believable (README of the shared curves).
MIN_HEIGHT_OF_MAXIMUM = 0.003  # a peak below 0.3 % of the curve's maximum does not matter
MIN_TM_SEPARATION_K = 3.0  # two maxima closer than this are one peak counted twice


class Run:
    """One run of tscsim-cli fit: exit status, wall-clock seconds and its report."""

    def __init__(self, status, seconds, report, stderr):
        self.status, self.seconds, self.report, self.stderr = status, seconds, report, stderr

    @property
    def peaks(self):
        return (self.report or {}).get("peaks") or []

    @property
    def warnings(self):
        return (self.report or {}).get("warnings") or []

    @property
    def fom(self):
        value = (self.report or {}).get("fom_percent")
        return math.nan if value is None else value


def fit(cli, path, peaks, order, celsius, extra=()):
    """peaks: "auto" or a number."""
    command = [cli, "fit", path, "--format", "json", "--peaks", str(peaks), "--order", order,
               "--heating-rate", "60"] + (["--temperature-unit", "C"] if celsius else []) + list(extra)
    return run(command)


def run(command):
    """Runs a `tscsim-cli fit … --format json` command line and reads its report."""
    t = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True)
    seconds = time.perf_counter() - t
    try:
        report = json.loads(done.stdout)
    except ValueError:
        report = None
    return Run(done.returncode, seconds, report, done.stderr.strip())


def unsound_reasons(run, T, I):
    """Why the reported peaks are not believable, as short words; [] when they are.
    A failed run without a report is unsound."""
    if run.report is None:
        return ["no report"]
    reasons = []
    top = max(abs(v) for v in I)
    for p in run.peaks:
        if p.get("flags"):
            reasons.append("flagged")
        Tm, E = p.get("Tm_K"), p.get("E_eV")
        if Tm is None or E is None:
            reasons.append("Tm or E missing")
            continue
        half_width = gm.fwhm_K(E, Tm) / 2 if E > 0 else 0.0
        if not T[0] - half_width <= Tm <= T[-1] + half_width:
            reasons.append("Tm outside")
        if (p.get("Im") or 0.0) < MIN_HEIGHT_OF_MAXIMUM * top:
            reasons.append("too low")
        if p.get("E_eV_stderr") is None:
            reasons.append("E error unknown")
    maxima = sorted(p["Tm_K"] for p in run.peaks if p.get("Tm_K") is not None)
    if any(b - a < MIN_TM_SEPARATION_K for a, b in zip(maxima, maxima[1:])):
        reasons.append("twins")
    return sorted(set(reasons), key=reasons.index)


def silent(run, reasons):
    """An unsound result that the run said nothing about: no warning, no flag."""
    return bool(reasons) and run.report is not None and not run.warnings and not any(
        p.get("flags") for p in run.peaks)


def parameters(peak_report, order):
    """A reported peak as glow_model parameters (E, log10 V, log10 N[, b])."""
    p = [peak_report["E_eV"], math.log10(peak_report["V_per_s"]), math.log10(peak_report["N_per_cm2"])]
    return p + ([peak_report.get("b") or 1.0] if order != "first" else [])


def model_disagreement(cli):
    """The largest relative difference between glow_model's first-order peak and
    tscsim-cli's simulation of it (E 1 eV, V 1e11 /s, 1 K/s, 10^4 trapezoid steps,
    which keep the simulator within about 1e-6 of the exact integral), over the
    points above a thousandth of the maximum. SciPy's side means nothing when the
    two models differ, so both scripts ask this first."""
    command = [cli, "--format", "csv", "--precision", "10000", "--heating-rate", "60",
               "--energy", "1.0", "--frequency", "1e11", "--density", "1e13", "--area", "1",
               "--start", "300", "--end", "500"]
    done = subprocess.run(command, capture_output=True, text=True, check=True)
    data = np.loadtxt(io.StringIO(done.stdout), delimiter=",", skiprows=1)
    T, I = data[:, 0], data[:, 1]
    model = gm.peak([1.0, 11.0, 13.0], T, T[0], 1.0, "first")
    shown = I > 1e-3 * I.max()
    return float(np.max(np.abs(model[shown] / I[shown] - 1)))


def require_model_agreement(cli, script):
    difference = model_disagreement(cli)
    if not difference < 1e-5:
        raise SystemExit(f"{script}: the SciPy model differs from {cli}'s simulation by "
                         f"{difference:.1e} (relative); the comparison would mean nothing")
