"""The curves the fit is judged on: the shared measured glow curves with the number
of peaks judged by eye, and synthetic curves made from the model with known answers.
"""

import math
import os

import numpy as np

import glow_model as gm

HEATING_RATE_K_PER_MIN = 60  # not recorded with the measured files; 1 K/s changes only V

# The number of peaks judged by eye from each measured curve (drawn with
# `real_curves.py --plot DIR`), and why. Temperatures in K.
PEAKS_BY_EYE = {
    "aluminatl2.txt": (1, "one smooth peak at 495 K; the bumps on its low side are digitising noise"),
    "beotl140.txt": (1, "one peak at 469 K, low side wider than high side as one first-order peak is"),
    "durnago0sok.txt": (3, "a step at 440 K, the main peak at 594 K, and the next peak rising at the end"),
    "initialsensbal21.txt": (3, "a small peak at 345 K, the main one at 485 K, too wide (165 K) for one "
                                "peak: a second hidden in its high side near 550 K"),
    "initialsenssam3.txt": (3, "the main peak at 423 K with a shoulder on each side, near 385 and 510 K"),
    "j1000prompt.txt": (4, "a shoulder at 395 K, the maximum at 427 K, a shoulder near 500 K, "
                           "and a long tail to 600 K"),
    "lbo130.txt": (2, "two separate peaks, 465 and 520 K"),
    "lbo140.txt": (2, "two peaks, 470 and 520 K"),
    "lbo150.txt": (2, "two peaks, 480 and 520 K, the lower one a half-resolved hump"),
    "lbo170.txt": (1, "one peak at 520 K, 58 K wide: about 1 eV, plausible alone"),
    "lbodata.txt": (2, "a tall peak at 463 K and a small one at 525 K"),
    "lifcurve3.txt": (2, "peak 5 at 496 K with a low side three times its high side: peak 4 under it"),
    "lifcurve5.txt": (2, "as lifcurve3: peak 5 with peak 4 on its low side"),
    "liftl150degc.txt": (3, "peaks 4 and 5 (470, 496 K) and the broad high-temperature hump near 570 K"),
    "ph300s0.txt": (1, "one clean peak at 588 K"),
    "tlrec4.txt": (4, "two close maxima at 341 and 358 K, a shoulder at 395 K and the long tail"),
    "tlrec8.txt": (3, "the maximum at 352 K, a shoulder at 385 K and the long tail beyond 420 K"),
}


def is_celsius(name):
    """The shared folder's README: every file in °C except the lithium borate ones."""
    return not name.startswith("lbo")


def read_two_columns(path, celsius):
    """Temperatures [K] and signal of a two-column file (blanks or tabs)."""
    data = np.loadtxt(path, ndmin=2)
    T = data[:, 0] + (273.15 if celsius else 0.0)
    return T, data[:, 1]


def measured_curves(folder):
    """(name, path, celsius) of every .txt curve in the folder, by name."""
    names = sorted(n for n in os.listdir(folder) if n.endswith(".txt"))
    return [(n, os.path.join(folder, n), is_celsius(n)) for n in names]


# ---------------------------------------------------------------- synthetic curves

BETA_K_PER_S = HEATING_RATE_K_PER_MIN / 60


class Synthetic:
    """A curve made from the model: peaks given by (E, Tm, log10N[, b]), an optional
    exponential background A + B·exp(T/C) and optional noise."""

    def __init__(self, name, order, peaks, background=None, noise=0.0, T=(300.0, 600.0, 1.0)):
        self.name, self.order, self.background, self.noise = name, order, background, noise
        self.T = np.arange(T[0], T[1] + T[2] / 2, T[2])
        self.truth = []
        for p in peaks:
            E, Tm, log10N = p[:3]
            params = [E, gm.log10v_for_maximum(E, Tm, BETA_K_PER_S), log10N] + list(p[3:])
            if order != "first":
                # The general-order maximum lies elsewhere: find V that puts it at Tm.
                params[1] = general_order_log10v(params, Tm, self.T)
            self.truth.append({"E": E, "Tm": Tm, "params": params})

    @property
    def K(self):
        return len(self.truth)

    def clean_current(self):
        kind = "exponential" if self.background else None
        return gm.curve_of([t["params"] for t in self.truth], self.order, self.T, BETA_K_PER_S,
                           kind, self.background or ())

    def current(self):
        I = self.clean_current()
        if self.noise:
            # Poisson-like: the spread grows as √I, `noise` of the maximum at the top.
            rng = np.random.default_rng(20261214)
            I = I + self.noise * np.sqrt(np.abs(I) * I.max()) * rng.standard_normal(len(I))
        return I

    def write(self, folder):
        path = os.path.join(folder, self.name + ".txt")
        with open(path, "w") as out:
            for t, i in zip(self.T, self.current()):
                out.write(f"{t:.17g}\t{i:.17g}\n")
        return path


def general_order_log10v(params, Tm, T):
    """log10 V that puts a general-order peak's maximum at Tm (bisection on the
    maximum's place, which rises as V falls)."""
    lo, hi = params[1] - 6, params[1] + 6
    for _ in range(60):
        mid = (lo + hi) / 2
        if gm.peak_maximum_K([params[0], mid] + params[2:], "general", T, BETA_K_PER_S) > Tm:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def synthetic_curves():
    """A handful with known answers; N = 1e10 cm⁻² gives maxima near 6e-13 A, as a
    measurement in amperes would, and the background reaches half of that at 600 K."""
    log10N = 10.0
    rise = (0.0, 2e-18, 50.0)
    return [
        Synthetic("two_overlapping_first", "first", [(1.0, 400, log10N), (1.2, 425, log10N)]),
        Synthetic("three_overlapping_first", "first",
                  [(0.9, 380, log10N), (1.3, 410, log10N + 0.2), (1.6, 450, log10N)]),
        Synthetic("one_general_b1.6", "general", [(1.1, 420, log10N, 1.6)]),
        Synthetic("two_on_exponential_background", "first", [(1.0, 400, log10N), (1.4, 470, log10N)],
                  background=rise),
        Synthetic("two_first_noise_1pct", "first", [(1.0, 400, log10N), (1.3, 440, log10N)],
                  noise=0.01),
        # A shoulder, not a second maximum, and sparse as a digitised figure: 5 K steps.
        Synthetic("shoulder_sparse_noise_1pct", "first", [(1.1, 400, log10N), (1.3, 418, log10N - 0.3)],
                  noise=0.01, T=(320.0, 500.0, 5.0)),
        Synthetic("background_only", "first", [], background=rise),
    ]


def match_truth(truth, fitted):
    """Pairs each true peak with the fitted peak nearest in Tm (each used once):
    [(true, fitted or None)]."""
    free = list(fitted)
    pairs = []
    for t in sorted(truth, key=lambda t: t["Tm"]):
        best = min(free, key=lambda f: abs(f["Tm"] - t["Tm"]), default=None)
        if best is not None:
            free.remove(best)
        pairs.append((t, best))
    return pairs


def relative(a, b):
    return a / b - 1 if b else math.nan
