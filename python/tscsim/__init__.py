"""tscsim from Python: simulate thermally stimulated current (TSC), read
measured TSC or glow curves, and fit trap parameters to them.

The functions call the same library as ``tscsim-cli``: ``simulate`` gives the
numbers of ``tscsim-cli --format csv``, ``fit(...).to_dict()`` the JSON of
``tscsim-cli fit --format json``, and the settings are checked with the same
rules and sentences. The work runs without the GIL, so threads fit in
parallel, and Ctrl+C stops a long fit with KeyboardInterrupt.

The classical methods (initial_rise, peak_shape, heating_rates) and those of
depolarization curves (polarization, bucci, windows, partial_heating,
permittivity) give their commands' JSON reports; fit_many fits independent
curves on every core, and tscsim.dask.fit_files on a Dask cluster.

    >>> import tscsim
    >>> T, I = tscsim.simulate(energy=0.8, frequency=1e8)
    >>> curve = tscsim.read_curve("glow.csv", temperature_unit="C")
    >>> result = tscsim.fit(curve, heating_rate=2)
    >>> [(p.Tm, p.E, p.errors["E"]) for p in result.peaks]
"""

import importlib.machinery
import os
import sys
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor


def _find_numpy():
    """The module is built for the system's Python 3 and its NumPy. Another
    interpreter of the same version whose own packages lack NumPy (a pyenv or
    other python3 first on PATH) takes the system's, after its own packages."""
    try:
        import numpy  # noqa: F401
        return
    except ImportError:
        pass
    here = os.path.dirname(__file__)
    built_for_this_python = any(
        os.path.exists(os.path.join(here, "_tscsim" + suffix))
        for suffix in importlib.machinery.EXTENSION_SUFFIXES)
    system_packages = "/usr/lib/python3/dist-packages"
    if not built_for_this_python or not os.path.isdir(os.path.join(system_packages, "numpy")):
        raise ImportError("tscsim needs NumPy: install python3-numpy, or run the system's "
                          "/usr/bin/python3")
    sys.path.append(system_packages)
    import numpy  # noqa: F401


_find_numpy()

from . import _tscsim  # noqa: E402
from ._tscsim import (  # noqa: E402
    Background,
    Curve,
    CurveError,
    CurveFit,
    FitError,
    FitResult,
    GlobalFitResult,
    MethodError,
    Peak,
)

__all__ = [
    "Background", "Curve", "CurveError", "CurveFit", "FitError", "FitResult",
    "GlobalFitResult", "MethodError", "MethodResult", "ModelCurves", "Peak", "fit",
    "bucci", "fit_many", "fit_together", "heating_rates", "initial_rise", "peak_shape",
    "partial_heating", "permittivity", "polarization", "read_curve", "simulate", "windows",
]

ModelCurves = namedtuple("ModelCurves", ["total", "peaks", "background"])
ModelCurves.__doc__ = """A fitted model evaluated at chosen temperatures.

total: the fitted curve (every peak plus the background);
peaks: one row per peak, in the order of the result's peaks;
background: the background alone."""

CurveError.__doc__ = """A measured curve's file cannot be read (a ValueError).

str(error) is tscsim-cli's sentence, which names the file and the line;
error.file is the file as given, error.line the 1-based line (None when the
fault is in the file as a whole)."""

FitError.__doc__ = """A fit cannot be made of the curve or curves (a ValueError).

str(error) is tscsim-cli's sentence; error.file names the curve's file (None
for arrays, or for curves fitted together)."""

MethodError.__doc__ = """A classical method cannot be applied to the curve (a ValueError).

str(error) is tscsim-cli's sentence; error.file names the curve's file (None
for a Curve made of arrays)."""

Curve.__doc__ = """A measured curve: temperatures T [K], rising, and the currents I.

Curve(T, I, source="") makes one of two arrays; read_curve reads one from a
file. source is the file's name as it was given."""


def simulate(area=1, energy=0.8, frequency=1e8, heating_rate=2, precision=100,
             density=1e13, start=200, end=400):
    """Simulates the TSC of one first-order trap level; returns (T, I) as NumPy arrays.

    The parameters are those of ``tscsim-cli`` and its window: area S [mm2],
    energy E [eV], frequency V [1/s], heating_rate B [K/min], precision n
    (trapezoid subintervals), density N [1/cm2], start and end temperature [K].
    Each is a number, or a text read as the window reads its field. The
    arrays hold, bit for bit, the numbers ``tscsim-cli --format csv`` writes
    with the same values. A parameter the run refuses raises ValueError with
    the program's message; an overflow of the exponential gives a
    RuntimeWarning, as the program writes "exp: OVERFLOW error".
    """
    return _tscsim.simulate(area, energy, frequency, heating_rate, precision,
                            density, start, end)


def read_curve(path, temperature_unit="K", columns=None, invert=False):
    """Reads a measured curve (CSV, tab- or blank-separated columns, or tscsim's listing).

    temperature_unit: "K" or "C" (read into kelvin); columns: the 1-based
    columns (I, J) of temperature and current, or None for the first two
    numeric ones; invert: negate the currents (depolarisation measurements).
    Returns a Curve whose T and I are NumPy arrays over the values read (no
    copy). Raises CurveError, with tscsim-cli's sentence, its file and line,
    when the file cannot be read.
    """
    return _tscsim.read_curve(path, temperature_unit, columns, invert)


def _given(options):
    return {key: value for key, value in options.items() if value is not None}


def fit(curve, I=None, /, *, heating_rate, peaks="auto", order="first", kind="trap",
        distribution="none", background="auto", area=None, energy_range=None, frequency_range=None,
        usual_frequency=None, weights="none", start=None, fix=None,
        temperature_unit="K", columns=None, invert=False):
    """Fits peaks to a measured curve; returns a FitResult.

    curve: a Curve, a path (read as read_curve reads it, with temperature_unit,
    columns and invert), or the temperatures T [K] with the currents as I.
    The keywords are the options of ``tscsim-cli fit``:

    heating_rate      B [K/min] of the measurement (required)
    peaks             1 to 13, or "auto": as many as the curve supports (with
                      start: as many as it names)
    order             "first", "second" or "general"
    kind              "trap" (E, V, N) or "dipole" (Debye relaxations, tau0 = 1/V)
    distribution      "none", or "gaussian": each peak's E spread as a Gaussian of
                      width sigma (peak.E_width, first order only)
    background        "auto", "none", "constant", "linear" or "exponential"
    area              S [mm2] for the trap density (default 1)
    energy_range      (low, high) where E may lie [eV]
    frequency_range   (low, high) where V may lie [1/s]
    usual_frequency   (low, high) usual for a trap [1/s]; outside it a peak is flagged
    weights           "none", or "poisson" for counts
    start             starting peaks: [Tm, ...] or [(Tm, E), ...] [K, eV]
    fix               "E", "V", "b" or several of them: held at the start

    A value the command line refuses raises ValueError with its sentence (the
    option named as the keyword); a curve that cannot be fitted raises
    FitError. result.to_dict() equals the command line's JSON for the same fit.
    """
    if start is not None and peaks == "auto":
        peaks = None  # as many as start names, as the command line without --peaks
    options = _given(dict(heating_rate=heating_rate, peaks=peaks, order=order, kind=kind,
                          distribution=distribution, background=background, area=area, energy_range=energy_range,
                          frequency_range=frequency_range, usual_frequency=usual_frequency,
                          weights=weights, start=start, fix=fix,
                          temperature_unit=temperature_unit, columns=columns, invert=invert))
    return _tscsim._fit(curve, I, options)


def fit_together(curves, heating_rates, *, peaks="auto", order="first", background="auto",
                 area=None, energy_range=None, frequency_range=None, usual_frequency=None,
                 weights="none", fix=None, temperature_unit="K", columns=None, invert=False):
    """Fits curves of one sample measured at different heating rates together.

    curves: Curves or paths; heating_rates: one B [K/min] per curve, or one for
    all. E, V and b are shared, N is each curve's. The keywords are those of
    fit (without start and kind, which the command line refuses for several
    curves). Returns a GlobalFitResult, whose to_dict() equals
    ``tscsim-cli fit FILE FILE... --format json``.
    """
    options = _given(dict(peaks=peaks, order=order, background=background, area=area,
                          energy_range=energy_range, frequency_range=frequency_range,
                          usual_frequency=usual_frequency, weights=weights, fix=fix,
                          temperature_unit=temperature_unit, columns=columns, invert=invert))
    return _tscsim._fit_together(list(curves), heating_rates, options)


class MethodResult:
    """The result of a classical method: its report's fields as attributes.

    The fields are those of the command's JSON report (``result.E_eV``,
    ``result.warnings``, ...); to_dict() gives the whole report, equal to
    ``tscsim-cli <method> FILE --format json``.
    """

    def __init__(self, method, report):
        self._method = method
        self._report = report

    def __getattr__(self, name):
        try:
            return self.__dict__["_report"][name]
        except KeyError:
            raise AttributeError(name) from None

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._report))

    def to_dict(self):
        """The report as tscsim-cli writes it in JSON, as a (new) dict."""
        import copy
        return copy.deepcopy(self._report)

    def __repr__(self):
        return f"<tscsim.MethodResult {self._method}: {', '.join(self._report)}>"


def initial_rise(curve, *, peak=None, upto=None, temperature_unit="K", columns=None,
                 invert=False):
    """The activation energy E of a peak from its initial rise (tscsim-cli initial-rise).

    On the low-temperature side ln I against 1/kT is a straight line of slope
    -E. curve: a Curve or a path (read with temperature_unit, columns, invert);
    peak: the Tm [K] near which the peak lies (default: the highest maximum);
    upto: the upper cut of the range, a fraction of Im (default 0.15).
    Returns a MethodResult; raises MethodError when the method cannot be
    applied, ValueError for a value the command line refuses.
    """
    return MethodResult("initial_rise", _tscsim._initial_rise(
        curve, dict(peak=peak, upto=upto),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def peak_shape(curve, *, peak=None, temperature_unit="K", columns=None, invert=False):
    """E and the kinetic order of an isolated peak from its half-intensity
    temperatures, Chen's peak-shape expressions (tscsim-cli shape).

    curve: a Curve or a path (read with temperature_unit, columns, invert);
    peak: the Tm [K] near which the peak lies (default: the highest maximum).
    Returns a MethodResult; raises MethodError when the method cannot be
    applied, ValueError for a value the command line refuses.
    """
    return MethodResult("peak_shape", _tscsim._peak_shape(
        curve, dict(peak=peak),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def _fit_or_error(item, options):
    """One curve's result for fit_many and tscsim.dask.fit_files: its FitResult,
    or the exception that stopped it."""
    try:
        if isinstance(item, tuple) and len(item) == 2:
            return fit(item[0], item[1], **options)
        return fit(item, **options)
    except (ValueError, RuntimeError, MemoryError) as error:
        return error  # this curve's result; a TypeError (a wrong keyword) is the caller's


def _names(items):
    """What the sentences call each curve: its path, its source, or its number."""
    return [os.fspath(item) if isinstance(item, (str, os.PathLike))
            else (item.source or f"curve {number}") for number, item in enumerate(items, 1)]


def heating_rates(curves, heating_rates, *, peaks=None, maxima="fit", temperature_unit="K",
                  columns=None, invert=False):
    """E and V of each peak from the shift of its maximum with the heating rate
    (tscsim-cli rates): ln(Tm²/β) against 1/kTm is a straight line of slope E.

    curves: Curves or paths, one per heating rate; heating_rates: their B
    [K/min] in order, at least two different; peaks: how many peaks per curve,
    matched by order of Tm (default: as found); maxima: "fit" (the fitted
    peaks' maxima) or "measured" (those of the smoothed curve). Returns a
    MethodResult; a curve whose fit did not converge gives a RuntimeWarning
    (its maxima are those after the last iteration). Raises MethodError when
    the method cannot be applied, FitError when a curve cannot be fitted,
    ValueError for a value the command line refuses.
    """
    import warnings

    items = list(curves)
    names = _names(items)
    report, unconverged = _tscsim._heating_rates(
        items, heating_rates, names, dict(peaks=peaks, maxima=maxima),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert))
    for sentence in unconverged:
        warnings.warn(sentence, RuntimeWarning, stacklevel=2)
    return MethodResult("heating_rates", report)


def polarization(curve, *, heating_rate, area, voltage=None, thickness=None,
                 temperature_unit="K", columns=None, invert=False):
    """The charge released by a depolarization (TSDC) curve and the
    polarization it held (tscsim-cli polarization).

    curve: a Curve or a path (read with temperature_unit, columns, invert);
    heating_rate: B [K/min]; area: the electrode area S [mm2]; voltage U [V]
    with thickness D [mm]: also the relaxation strength Δε. Returns a
    MethodResult; raises MethodError when the curve cannot be taken,
    ValueError for a value the command line refuses.
    """
    return MethodResult("polarization", _tscsim._polarization(
        curve, dict(heating_rate=heating_rate, area=area, voltage=voltage, thickness=thickness),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def _range_text(bounds):
    if bounds is None or isinstance(bounds, str):
        return bounds
    low, high = bounds
    return ":".join("" if end is None else repr(float(end)) for end in (low, high))


def bucci(curve, *, heating_rate, range=None, temperature_unit="K", columns=None, invert=False):
    """The Bucci plot of a depolarization (TSDC) curve: τ(T) = P(T)/J(T) at each
    point, and the line ln τ = ln τ0 + E/kT of a Debye relaxation fitted where
    τ is well determined (tscsim-cli bucci).

    curve: a Curve or a path (read with temperature_unit, columns, invert);
    heating_rate: B [K/min]; range: (low, high) temperatures [K] of the line,
    an end None to have it chosen from the curve (default: both), or the
    command line's "LO:HI". Returns a MethodResult; raises MethodError when the
    curve cannot be taken, ValueError for a value the command line refuses.
    """
    return MethodResult("bucci", _tscsim._bucci(
        curve, dict(heating_rate=heating_rate, range=_range_text(range)),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def _list_text(values):
    if values is None or isinstance(values, str):
        return values
    return ",".join(repr(float(value)) for value in values)


def windows(curves, *, heating_rate, polarization_temperature=None, area=None,
            temperature_unit="K", columns=None, invert=False):
    """Thermal windowing (tscsim-cli windows): each curve, depolarized after
    polarizing in a narrow window, fitted as one Debye relaxation; E and τ0
    against the polarization temperature Tp.

    curves: Curves or paths, one window each; heating_rate: B [K/min] of every
    curve; polarization_temperature: each curve's Tp, in temperature_unit
    (default: not given); area: S [mm2] for the polarization (default 1).
    Returns a MethodResult; raises MethodError or FitError naming the curve
    at fault, ValueError for a value the command line refuses.
    """
    items = list(curves)
    return MethodResult("windows", _tscsim._windows(
        items, _names(items),
        dict(heating_rate=heating_rate, polarization_temperature=_list_text(
            polarization_temperature), area=area, temperature_unit=temperature_unit),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def partial_heating(curves, *, heating_rate, stop_temperature, temperature_unit="K",
                    columns=None, invert=False):
    """Partial heating (tscsim-cli partial-heating): E from the initial rise of
    each curve left after heating to Tstop, against Tstop.

    curves: Curves or paths in the order of their Tstop; heating_rate: B
    [K/min] of every curve; stop_temperature: each curve's Tstop, in
    temperature_unit. Returns a MethodResult; raises MethodError naming the
    curve at fault, ValueError for a value the command line refuses.
    """
    items = list(curves)
    return MethodResult("partial_heating", _tscsim._partial_heating(
        items, _names(items),
        dict(heating_rate=heating_rate, stop_temperature=_list_text(stop_temperature),
             temperature_unit=temperature_unit),
        dict(temperature_unit=temperature_unit, columns=columns, invert=invert)))


def permittivity(*, energy=None, tau0=None, from_fit=None, peak=None, strength,
                 eps_inf=None, width=None, temperature=None, frequency_range=None,
                 frequency=None, temperature_range=None, points=None):
    """The complex permittivity of a Debye relaxation (tscsim-cli permittivity):
    ε' and ε'' against frequency at one temperature, or against temperature at
    one frequency.

    energy E [eV] and tau0 τ0 [s], or from_fit: the JSON of tscsim-cli fit
    (a path) with peak (1-based) among several; strength Δε; eps_inf ε∞
    (default 1); width: the spread of E [eV]; temperature [K] with
    frequency_range (low, high) [Hz], or frequency [Hz] with temperature_range
    (low, high) [K]; points: how many. Returns a MethodResult; raises
    ValueError for a value the command line refuses or a fit it cannot take.
    """
    def span(bounds):
        if bounds is None or isinstance(bounds, str):
            return bounds
        return ":".join(repr(float(end)) for end in bounds)

    return MethodResult("permittivity", _tscsim._permittivity(dict(
        energy=energy, tau0=tau0, **{"from": None if from_fit is None else os.fspath(from_fit)},
        peak=peak, strength=strength, eps_inf=eps_inf, width=width, temperature=temperature,
        frequency_range=span(frequency_range), frequency=frequency,
        temperature_range=span(temperature_range), points=points)))


def fit_many(curves_or_paths, *, workers=None, **options):
    """Fits each curve on its own, several at once; returns a list in input order.

    curves_or_paths: Curves, paths, or (T, I) pairs; options: the keywords of
    fit, the same for every curve. workers: how many fits run at once (default:
    the processor count). A curve that cannot be read or fitted gives its
    exception (CurveError, FitError, ValueError ...) in its place; the others
    are fitted all the same. Ctrl+C stops the fits under way with
    KeyboardInterrupt.
    """
    items = list(curves_or_paths)
    if workers is None:
        workers = os.cpu_count() or 1
    if workers < 1:
        raise ValueError(f"workers: expected 1 or more, got {workers}")

    def one(item):
        return _fit_or_error(item, options)

    # The C++ work releases the GIL, so threads use every core. Ctrl+C reaches
    # only this thread: it stops the fits under way and those not started.
    pool = ThreadPoolExecutor(max_workers=min(workers, max(len(items), 1)))
    futures = []
    try:
        futures = [pool.submit(one, item) for item in items]
        return [future.result() for future in futures]
    except BaseException:
        for future in futures:
            future.cancel()
        _tscsim._stop_all()
        raise
    finally:
        pool.shutdown(wait=True)
