"""The glow-peak models of tscsim written afresh with numpy and SciPy, and a fit of
them with SciPy's least_squares started the way a scientist starts by hand: the
peaks from the smoothed curve's maxima and shoulders, each E from a half-width.
Nothing here asks tscsim anything, so it is a second opinion on its fits.

Constants and models as in README.md ("The peak models"): k = 1.3807e-23 J/K,
1 eV = 1.6e-19 J, q = 1.607e-19 C, prefactor q·V·N_m2·S_m2, β = B/60 in K/s and
F(T) = T·E2(E/kT) − T0·E2(E/kT0) from the first measured temperature T0.
  first order:    I = q·V·N_m2·S_m2 · exp(−x − (V/β)·F)
  general order:  I = q·V·N_m2·S_m2 · exp(−x) · [1 + (b − 1)(V/β)·F]^(−b/(b−1))
Parameters per peak: E [eV], log10 V [1/s], log10 N [cm⁻²], and b for the general
order. Fits run on the curve divided by its maximum.
"""

import math
import time

import numpy as np
from scipy.optimize import least_squares, nnls
from scipy.signal import savgol_filter
from scipy.special import expn

K_J_PER_K = 1.3807e-23
J_PER_EV = 1.6e-19
Q_C = 1.607e-19
K_EV_PER_K = K_J_PER_K / J_PER_EV
AREA_M2 = 1e-6  # tscsim-cli's default area, 1 mm²
LN10 = math.log(10)

# tscsim's bounds, so that both sides search the same box.
E_BOUNDS = (0.05, 5.0)
LOG10V_BOUNDS = (-2.0, 25.0)
B_BOUNDS = (1.001, 3.0)


def scaled_e2(x):
    """e^x·E2(x) for x > 0: E2 itself underflows from x ≈ 700, the scaled value never.
    Beyond 500 the asymptotic series 1/x·Σ (−1)^j (j+1)!/x^j, whose twelfth term is
    below 1e-20 there, replaces SciPy's E2."""
    x = np.asarray(x, dtype=float)
    small = x < 500
    out = np.empty_like(x)
    out[small] = expn(2, x[small]) * np.exp(x[small])
    big = x[~small]
    term, total = np.ones_like(big), np.ones_like(big)
    for j in range(1, 12):
        term = -term * (j + 1) / big
        total += term
    out[~small] = total / big
    return out


def escape_integral(E_eV, T, T0):
    """F(T) = ∫T0..T exp(−E/kx) dx, exactly, as T·E2(E/kT) − T0·E2(E/kT0)."""
    a = E_eV / K_EV_PER_K
    x, x0 = a / T, a / T0
    return T * np.exp(-x) * scaled_e2(x) - T0 * math.exp(-x0) * scaled_e2(np.array([x0]))[0]


def peak(params, T, T0, beta_K_per_s, order, log_scale=0.0):
    """One peak's current at the temperatures T; log_scale is added to ln I, so the
    fit can work on the curve divided by its maximum."""
    E, log10V, log10N = params[0], params[1], params[2]
    x = E / (K_EV_PER_K * T)
    s = 10.0**log10V / beta_K_per_s * escape_integral(E, T, T0)
    log_prefactor = math.log(Q_C * 1e4 * AREA_M2) + (log10V + log10N) * LN10 + log_scale
    if order == "first":
        return np.exp(log_prefactor - x - s)
    b = params[3]
    return np.exp(log_prefactor - x - b / (b - 1) * np.log1p((b - 1) * s))


def parameters_per_peak(order):
    return 3 if order == "first" else 4


def background(kind, values, T):
    """tscsim's backgrounds: none, A, A + B·T, A + B·exp(T/C)."""
    if kind in (None, "none"):
        return np.zeros_like(T)
    A, B, C = (list(values) + [0.0, 0.0, 0.0])[:3]
    if kind == "constant":
        return np.full_like(T, A)
    if kind == "linear":
        return A + B * T
    return A + B * np.exp(T / C)


def curve_of(peaks, order, T, beta_K_per_s, background_kind=None, background_values=()):
    """The whole model: peaks is a list of parameter lists (E, log10V, log10N[, b])."""
    total = background(background_kind, background_values, T)
    for p in peaks:
        total = total + peak(p, T, T[0], beta_K_per_s, order)
    return total


def fom_percent(y, fitted):
    return 100.0 * np.sum(np.abs(y - fitted)) / np.sum(y)


def log10v_for_maximum(E, Tm, beta_K_per_s):
    """The first-order condition at the maximum, βE/kTm² = V·exp(−E/kTm)."""
    xm = E / (K_EV_PER_K * Tm)
    return (math.log(beta_K_per_s * xm / Tm) + xm) / LN10


def fwhm_K(E, Tm):
    """A first-order peak's full width at half maximum (Chen's ω = 2.52kTm²/E − ...)."""
    kTm = K_EV_PER_K * Tm
    return 2.52 * kTm * Tm / (E + 2 * kTm)


# ---------------------------------------------------------------- hand guesses

def smoothed(T, y):
    """A Savitzky–Golay smoothing over about 3 % of the points (at least 5)."""
    window = max(5, (len(T) // 33) | 1)
    if window >= len(T):
        return y.copy()
    return savgol_filter(y, window, 2)


def half_width_energy(T, s, i):
    """E from the half-widths around the maximum or shoulder at index i, by Chen's
    first-order formulas: the high side δ when the curve falls to half there,
    otherwise the low side τ, otherwise 30·kTm (typical of s ≈ 1e12)."""
    Tm, half = T[i], s[i] / 2
    kTm = K_EV_PER_K * Tm

    def crossing(step):
        j = i
        while 0 <= j + step < len(T):
            if s[j + step] <= half:
                return T[j + step]
            if s[j + step] > s[j] and abs(j - i) > 2:
                return None  # the next peak begins before the half
            j += step
        return None

    high, low = crossing(+1), crossing(-1)
    if high is not None and high - Tm > 0:
        E = 0.976 * kTm * Tm / (high - Tm)
    elif low is not None and Tm - low > 0:
        E = 1.51 * kTm * Tm / (Tm - low) - 3.16 * kTm
    else:
        E = 30 * kTm
    return float(np.clip(E, 0.1, 4.0))


def candidate_peaks(T, y):
    """Maxima of the smoothed curve and its shoulders (minima of the second
    derivative that are not maxima), tallest first, as (index, E guess)."""
    s = smoothed(T, y)
    d2 = np.gradient(np.gradient(s, T), T)
    d2s = smoothed(T, d2)
    found = []
    for i in range(1, len(T) - 1):
        is_max = s[i] >= s[i - 1] and s[i] > s[i + 1]
        is_shoulder = d2s[i] < 0 and d2s[i] <= d2s[i - 1] and d2s[i] < d2s[i + 1]
        if (is_max or is_shoulder) and s[i] > 0.02 * s.max():
            found.append(i)
    # A shoulder next to a maximum is the same peak: keep the taller.
    found.sort(key=lambda i: -s[i])
    kept = []
    for i in found:
        if all(abs(T[i] - T[j]) > 0.25 * fwhm_K(half_width_energy(T, s, j), T[j]) for j in kept):
            kept.append(i)
    return [(i, half_width_energy(T, s, i)) for i in kept], s


def hand_guess(T, y, K, order, beta_K_per_s):
    """K peaks' starting parameters: the K tallest candidates (spread evenly over the
    curve when it shows fewer), V from the maximum condition and the heights by a
    non-negative least-squares solve of the shapes against the curve."""
    found, s = candidate_peaks(T, y)
    picks = found[:K]
    while len(picks) < K:
        # Too few features: put the missing peaks where the curve leaves most unexplained.
        taken = [T[i] for i, _ in picks]
        gaps = np.array([min((abs(t - u) for u in taken), default=1e9) for t in T]) * np.maximum(s, 0)
        i = int(np.argmax(gaps))
        picks.append((i, half_width_energy(T, s, i)))
    shapes, params = [], []
    for n, (i, E) in enumerate(picks):
        # A peak among others is narrower than the half-width of their sum: no wider
        # than the distance to its nearest neighbour.
        gap = min((abs(T[i] - T[j]) for m, (j, _) in enumerate(picks) if m != n), default=None)
        if gap:
            E = max(E, 0.976 * K_EV_PER_K * T[i] ** 2 / gap)
        # Keep V within what glow peaks show, about 1e5 to 1e20 per second.
        kTm = K_EV_PER_K * T[i]
        E = float(np.clip(E, 15 * kTm, 48 * kTm))
        p = [E, log10v_for_maximum(E, T[i], beta_K_per_s), 0.0] + ([1.5] if order != "first" else [])
        p[1] = float(np.clip(p[1], *LOG10V_BOUNDS))
        shape = peak(p, T, T[0], beta_K_per_s, order)
        # Unit heights keep the solve well scaled: a shape at N = 1 is about 1e-22 A.
        p[2] = -math.log10(shape.max())
        shapes.append(shape / shape.max())
        params.append(p)
    heights, _ = nnls(np.array(shapes).T, y)
    for p, h in zip(params, heights):
        p[2] += math.log10(max(h, 1e-6 * y.max()))
    return params


# ---------------------------------------------------------------- the SciPy fit

def exponential_background_guess(T, y):
    """A + B·exp(T/C) through the last tenth of the curve, A = 0, as (A, ln B, 1/C):
    the rise that is left where the peaks have died away."""
    j = int(0.9 * (len(T) - 1))
    y1, y2 = max(y[j], 1e-3 * y.max()), max(y[-1], 1e-3 * y.max())
    inverse_C = max(math.log(y2 / y1) / (T[-1] - T[j]), 1e-4)
    return [0.0, math.log(y2) - T[-1] * inverse_C, inverse_C]


def fit(T, I, K, order, beta_K_per_s, start=None, exponential_background=None):
    """least_squares on the curve divided by its maximum, from `start` (parameter
    lists in the curve's own units) or from hand_guess; with exponential_background
    (True, or the true (A, B, C) to start from) A + B·exp(T/C) is fitted too.
    Returns (peaks, FOM %, seconds, converged); the seconds are the fit's alone,
    not the guesses'."""
    top = float(np.max(np.abs(I)))
    y = I / top
    log_scale = -math.log(top)
    width = parameters_per_peak(order)
    if start is None:
        start = hand_guess(T, I, K, order, beta_K_per_s)
    if exponential_background is True:
        tail = exponential_background_guess(T, y)
    elif exponential_background:
        A, B, C = exponential_background
        tail = [A / top, math.log(B / top), 1.0 / C]
    else:
        tail = []
    x0, lower, upper = [], [], []
    for p in start:
        x0 += [p[0], p[1], p[2] + log_scale / LN10] + list(p[3:])
        lower += [E_BOUNDS[0], LOG10V_BOUNDS[0], -np.inf] + ([B_BOUNDS[0]] if width == 4 else [])
        upper += [E_BOUNDS[1], LOG10V_BOUNDS[1], np.inf] + ([B_BOUNDS[1]] if width == 4 else [])
    x0 += tail
    lower += [-np.inf] * len(tail)
    upper += [np.inf] * len(tail)
    x0 = np.clip(np.array(x0, dtype=float), np.array(lower) + 1e-9, np.array(upper) - 1e-9)
    n_peaks = width * len(start)

    def residuals(x):
        f = np.zeros_like(T)
        for p in x[:n_peaks].reshape(-1, width):
            f += peak(p, T, T[0], beta_K_per_s, order)
        if tail:
            A, log_B, inverse_C = x[n_peaks:]
            f += A + np.exp(log_B + T * inverse_C)
        # V·F overflows to inf·0 at T0 for absurd V; a huge residual steers away from it.
        return np.nan_to_num(f - y, nan=1e6, posinf=1e6, neginf=-1e6)

    t = time.perf_counter()
    with np.errstate(over="ignore", under="ignore", invalid="ignore"):
        result = least_squares(residuals, x0, bounds=(lower, upper), xtol=1e-10, ftol=1e-10,
                               gtol=1e-10, max_nfev=200 * len(x0))
    seconds = time.perf_counter() - t
    peaks = []
    for p in result.x[:n_peaks].reshape(-1, width):
        q = list(p)
        q[2] -= log_scale / LN10
        peaks.append(q)
    fitted = y + result.fun
    return peaks, fom_percent(y, fitted), seconds, bool(result.success)


def peak_maximum_K(params, order, T, beta_K_per_s):
    """Where a fitted peak has its maximum, to about 1e-4 K: a grid over the data and
    as far beyond, then a finer one around the grid's best point."""
    span = T[-1] - T[0]
    grid = np.linspace(T[0], T[-1] + span, 4000)
    for _ in range(2):
        with np.errstate(over="ignore", under="ignore", invalid="ignore"):
            values = peak(params, grid, T[0], beta_K_per_s, order)
        best = float(grid[int(np.nanargmax(values))])
        step = grid[1] - grid[0]
        grid = np.linspace(max(best - step, T[0]), best + step, 2001)
    return best
