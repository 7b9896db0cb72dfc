"""fit and fit_together: the command line's results and sentences, through
the library; the model at chosen temperatures; threads at once."""

import threading

import numpy as np
import pytest

import tscsim
from conftest import cli_json, run_cli, without_seconds

# (keywords, the same as options of tscsim-cli fit)
SETTINGS = [
    ({}, []),
    ({"peaks": 2, "order": "general", "background": "constant", "weights": "poisson"},
     ["--peaks", "2", "--order", "general", "--background", "constant", "--weights", "poisson"]),
    ({"start": [(398, 0.9), 470], "fix": ["E"], "energy_range": (0.3, 3), "area": 2.5},
     ["--start", "398:0.9,470", "--fix", "E", "--energy-range", "0.3:3", "--area", "2.5"]),
    ({"peaks": 2, "distribution": "gaussian"}, ["--peaks", "2", "--distribution", "gaussian"]),
]


@pytest.mark.parametrize("keywords, options", SETTINGS)
def test_to_dict_equals_the_command_lines_json(curves, keywords, options):
    path = curves[2]
    result = tscsim.fit(path, heating_rate=2, temperature_unit="C", **keywords)
    expected = cli_json("fit", path, "--heating-rate", "2", "--temperature-unit", "C", *options)
    assert without_seconds(result.to_dict()) == expected
    assert [p.Tm for p in result.peaks] == [p["Tm_K"] for p in expected["peaks"]]
    assert result.converged and result.source == path


def test_arrays_fit_as_the_curve_they_hold(curves):
    curve = tscsim.read_curve(curves[2], temperature_unit="C")
    from_curve = tscsim.fit(curve, heating_rate=2)
    from_arrays = tscsim.fit(curve.T, curve.I, heating_rate=2)
    assert from_arrays.source == ""
    assert [(p.E, p.V, p.N, p.b, p.errors) for p in from_arrays.peaks] == \
        [(p.E, p.V, p.N, p.b, p.errors) for p in from_curve.peaks]
    # What the result holds: peaks, background, figures, curves.
    peak = from_curve.peaks[0]
    assert peak.order == "first" and peak.b == 1 and peak.flags == []
    assert set(peak.errors) == {"E", "V", "N", "b", "E_width"} and peak.E_width == 0
    assert from_curve.background.kind in ("none", "constant", "exponential")
    assert 0 < from_curve.fom_percent < 5 and from_curve.points == len(curve)
    np.testing.assert_array_equal(from_curve.T, curve.T)
    assert from_curve.components.shape == (len(from_curve.peaks), len(curve))


def test_the_model_gives_the_fitted_curve_and_each_peak(curves):
    result = tscsim.fit(curves[2], heating_rate=2, temperature_unit="C", background="linear")
    model = result.model(result.T)
    np.testing.assert_allclose(model.total, result.fitted, rtol=1e-9, atol=1e-9 * result.fitted.max())
    np.testing.assert_allclose(model.peaks, result.components, rtol=1e-9, atol=1e-300)
    np.testing.assert_allclose(model.total - model.peaks.sum(axis=0), model.background, rtol=1e-12)
    denser = result.model(np.linspace(result.T[0], result.T[-1], 1001))
    assert denser.peaks.shape == (len(result.peaks), 1001)


def test_the_model_of_distributed_peaks_spreads_their_energies(curves):
    result = tscsim.fit(curves[2], heating_rate=2, temperature_unit="C", peaks=2,
                        distribution="gaussian")
    assert all(p.E_width >= 0 for p in result.peaks)
    np.testing.assert_allclose(result.model(result.T).peaks, result.components, rtol=1e-9,
                               atol=1e-12 * result.fitted.max())


@pytest.mark.parametrize("keywords, options", [
    ({"peaks": 14}, ["--peaks", "14"]),
    ({"peaks": 2, "start": [400]}, ["--peaks", "2", "--start", "400"]),
    ({"fix": "b"}, ["--fix", "b"]),
    ({"energy_range": (2, 1)}, ["--energy-range", "2:1"]),
    ({"background": "quadratic"}, ["--background", "quadratic"]),
])
def test_refused_settings_raise_the_command_lines_sentence(curves, keywords, options):
    complaint = run_cli("fit", curves[2], *options, check=False).stderr.splitlines()[0]
    with pytest.raises(ValueError) as raised:
        tscsim.fit(curves[2], heating_rate=2, **keywords)
    cli_sentence = complaint.removeprefix("tscsim-cli fit: ")
    for option in ("--peaks", "--start", "--fix", "--order", "--energy-range", "--background"):
        cli_sentence = cli_sentence.replace(option, option[2:].replace("-", "_"))
    assert str(raised.value) == cli_sentence


def test_a_curve_that_cannot_be_fitted_raises_fit_error(tmp_path):
    path = tmp_path / "short.txt"
    path.write_text("300 1\n301 2\n302 1\n")
    with pytest.raises(tscsim.FitError) as raised:
        tscsim.fit(str(path), heating_rate=2)
    assert isinstance(raised.value, ValueError) and raised.value.file == str(path)
    assert run_cli("fit", path, check=False).stderr == f"tscsim-cli: {raised.value}\n"


def test_fit_together_equals_the_command_lines_json(curves):
    paths = [curves[1], curves[2], curves[5]]
    result = tscsim.fit_together(paths, [1, 2, 5], temperature_unit="C")
    expected = cli_json("fit", *paths, "--heating-rate", "1,2,5", "--temperature-unit", "C")
    assert without_seconds(result.to_dict()) == expected
    assert [c.source for c in result.curves] == paths
    model = result.model(result.curves[1].T, curve=1)
    np.testing.assert_allclose(model.total, result.curves[1].fitted, rtol=1e-9,
                               atol=1e-9 * result.curves[1].fitted.max())


def test_two_threads_give_what_one_after_the_other_gives(curves):
    jobs = [(curves[1], 1), (curves[5], 5)]
    alone = [without_seconds(tscsim.fit(p, heating_rate=b, temperature_unit="C").to_dict())
             for p, b in jobs]
    together = [None, None]

    def work(index):
        path, rate = jobs[index]
        together[index] = without_seconds(
            tscsim.fit(path, heating_rate=rate, temperature_unit="C").to_dict())

    threads = [threading.Thread(target=work, args=(i,)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert together == alone
