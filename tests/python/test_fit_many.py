"""fit_many: one fit per curve, in input order, a failure in its place; and
Ctrl+C stops a long fit."""

import os
import signal
import threading
import time

import numpy as np
import pytest

import tscsim
from conftest import glow_curve, without_seconds


def test_a_bad_file_among_good_ones_gives_its_error_in_its_place(curves, tmp_path):
    bad = tmp_path / "bad.txt"
    bad.write_text("300 1\n301 2\n299 3\n")
    T_C, counts = glow_curve(5, 4)
    items = [curves[1], str(bad), (T_C + 273.15, counts), curves[5], str(tmp_path / "none.txt")]
    results = tscsim.fit_many(items, workers=2, heating_rate=2, temperature_unit="C")
    assert len(results) == len(items)
    assert isinstance(results[1], tscsim.CurveError) and results[1].line == 3
    assert isinstance(results[4], tscsim.CurveError) and results[4].line is None
    for index in (0, 3):
        alone = tscsim.fit(items[index], heating_rate=2, temperature_unit="C")
        assert without_seconds(results[index].to_dict()) == without_seconds(alone.to_dict())
    assert isinstance(results[2], tscsim.FitResult) and results[2].source == ""


def test_a_wrong_keyword_is_the_callers_error(curves):
    with pytest.raises(TypeError):
        tscsim.fit_many([curves[1]], heating_rate=2, peak=3)


def test_ctrl_c_stops_a_long_fit():
    # Python leaves SIGINT ignored when it started so (in the background of a
    # script): Ctrl+C must reach it here.
    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    # Many peaks on many points: seconds of work, of which a fraction is allowed.
    T = np.linspace(250, 650, 200_000)
    I = sum(np.exp(-((T - Tm) / 6) ** 2) for Tm in range(280, 620, 40)) * 1e3 + 5
    I += np.random.default_rng(1).normal(0, 1, T.size)
    timer = threading.Timer(0.5, os.kill, (os.getpid(), signal.SIGINT))
    begun = time.monotonic()
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            tscsim.fit(T, I, heating_rate=2, peaks=8, order="general")
    finally:
        signal.signal(signal.SIGINT, previous)
    assert time.monotonic() - begun < 5
