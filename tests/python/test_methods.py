"""The classical methods give the command line's JSON, and its sentences."""

import numpy as np
import pytest

import tscsim
from conftest import cli_json, run_cli


@pytest.mark.parametrize("method, command, keywords, options", [
    (tscsim.initial_rise, "initial-rise", {}, []),
    (tscsim.initial_rise, "initial-rise", {"peak": 470, "upto": 0.3},
     ["--peak", "470", "--upto", "0.3"]),
    (tscsim.peak_shape, "shape", {"peak": 400}, ["--peak", "400"]),
])
def test_to_dict_equals_the_command_lines_json(curves, method, command, keywords, options):
    result = method(curves[2], temperature_unit="C", **keywords)
    expected = cli_json(command, curves[2], "--temperature-unit", "C", *options)
    assert result.to_dict() == expected
    assert result.E_eV if command == "initial-rise" else result.b


def test_refusals_are_the_command_lines(curves):
    complaint = run_cli("initial-rise", curves[2], "--upto", "2", check=False).stderr
    with pytest.raises(ValueError) as raised:
        tscsim.initial_rise(curves[2], upto=2)
    assert complaint.splitlines()[0] == "tscsim-cli initial-rise: --" + str(raised.value)
    with pytest.raises(tscsim.MethodError, match="needs at least") as raised:
        tscsim.peak_shape(tscsim.Curve([300, 301, 302], [1, 2, 1]))
    assert isinstance(raised.value, ValueError) and raised.value.file is None


@pytest.mark.parametrize("keywords, options", [
    ({"peaks": 2}, ["--peaks", "2"]),
    ({"maxima": "measured"}, ["--maxima", "measured"]),
])
def test_heating_rates_give_the_command_lines_json(curves, keywords, options):
    files = [curves[1], curves[2], curves[5]]
    result = tscsim.heating_rates(files, [1, 2, 5], temperature_unit="C", **keywords)
    expected = cli_json("rates", *files, "--heating-rate", "1,2,5", "--temperature-unit", "C",
                        *options)
    assert result.to_dict() == expected


def test_heating_rates_refuse_as_the_command_line(curves):
    twice = [curves[1], curves[1]]
    complaint = run_cli("rates", *twice, "--heating-rate", "1,2", "--maxima", "measured",
                        check=False).stderr
    with pytest.raises(tscsim.MethodError) as raised:
        tscsim.heating_rates(twice, [1, 2], maxima="measured")
    assert str(raised.value) in complaint
    with pytest.raises(ValueError, match="one rate per file"):
        tscsim.heating_rates(twice, [1])


@pytest.fixture(scope="module")
def depolarization(tmp_path_factory):
    """A Debye relaxation's depolarization current: one first-order peak, in K and A."""
    T, I = tscsim.simulate(energy=0.8, frequency=1e8, heating_rate=2, start=200, end=400)
    path = tmp_path_factory.mktemp("tsdc") / "tsdc.txt"
    np.savetxt(path, np.column_stack([T, I]), fmt="%.17g")
    return str(path)


@pytest.mark.parametrize("method, command, keywords, options", [
    (tscsim.polarization, "polarization", {"heating_rate": 2, "area": 50},
     ["--heating-rate", "2", "--area", "50"]),
    (tscsim.polarization, "polarization",
     {"heating_rate": 2, "area": 50, "voltage": 100, "thickness": 0.1},
     ["--heating-rate", "2", "--area", "50", "--voltage", "100", "--thickness", "0.1"]),
    (tscsim.bucci, "bucci", {"heating_rate": 2}, ["--heating-rate", "2"]),
    (tscsim.bucci, "bucci", {"heating_rate": 2, "range": (250, None)},
     ["--heating-rate", "2", "--range", "250:"]),
])
def test_dielectric_methods_give_the_command_lines_json(depolarization, method, command,
                                                        keywords, options):
    assert method(depolarization, **keywords).to_dict() == \
        cli_json(command, depolarization, *options)


def test_dielectric_methods_refuse_as_the_command_line(depolarization):
    complaint = run_cli("polarization", depolarization, "--heating-rate", "2", "--area", "50",
                        "--voltage", "100", check=False).stderr
    with pytest.raises(ValueError) as raised:
        tscsim.polarization(depolarization, heating_rate=2, area=50, voltage=100)
    # The same sentence, the options named as the keywords.
    assert complaint.splitlines()[0].replace("--", "") == \
        "tscsim-cli polarization: " + str(raised.value)
    assert str(raised.value).startswith("voltage: give thickness too")
    # from is Python's own word: the keyword, and so the sentence, say from_fit.
    with pytest.raises(ValueError, match="^from_fit: the fit gives E"):
        tscsim.permittivity(energy=1, from_fit="fit.json", strength=1, temperature=300)
    flat = tscsim.Curve(np.linspace(200, 400, 50), np.full(50, 1e-12))
    with pytest.raises(tscsim.MethodError):
        tscsim.bucci(flat, heating_rate=2)


@pytest.fixture(scope="module")
def dielectric_sets(tmp_path_factory):
    """Windows of three relaxations compensating at 400 K, and one trap's curve
    after three partial heatings (the same shape, less charge), in K and A."""
    folder = tmp_path_factory.mktemp("dielectric")
    k = 1.3807e-23 / 1.6e-19

    def written(name, **parameters):
        T, I = tscsim.simulate(**parameters)
        np.savetxt(folder / name, np.column_stack([T, I]), fmt="%.17g")
        return str(folder / name)

    windows = [written(f"window{i}.txt", energy=1 + 0.2 * i,
                       frequency=1 / (1e-2 * np.exp(-(1 + 0.2 * i) / (k * 400))),
                       density=1e10, start=240, end=360, precision=300) for i in range(3)]
    stops = [written(f"stop{n}.txt", density=n, precision=200, end=450)
             for n in (1e13, 5e12, 2e12)]
    return windows, stops


def test_thermal_windows_partial_heating_and_permittivity_give_the_command_lines_json(
        dielectric_sets):
    windows, stops = dielectric_sets
    assert tscsim.windows(windows, heating_rate=2, polarization_temperature=[280, 295, 305]) \
        .to_dict() == cli_json("windows", *windows, "--heating-rate", "2",
                               "--polarization-temperature", "280,295,305")
    assert tscsim.partial_heating(stops, heating_rate=2, stop_temperature=[7, 27, 47],
                                  temperature_unit="C").to_dict() == \
        cli_json("partial-heating", *stops, "--heating-rate", "2", "--stop-temperature",
                 "7,27,47", "--temperature-unit", "C")
    assert tscsim.permittivity(energy=0.8, tau0=1e-12, strength=3, temperature=300,
                               frequency_range=(1e-3, 1e6), points=7).to_dict() == \
        cli_json("permittivity", "--energy", "0.8", "--tau0", "1e-12", "--strength", "3",
                 "--temperature", "300", "--frequency-range", "1e-3:1e6", "--points", "7")


def test_a_stop_temperature_per_curve_as_the_command_line_asks(dielectric_sets):
    _, stops = dielectric_sets
    complaint = run_cli("partial-heating", *stops, "--heating-rate", "2",
                        "--stop-temperature", "280,300", check=False).stderr
    with pytest.raises(ValueError) as raised:
        tscsim.partial_heating(stops, heating_rate=2, stop_temperature=[280, 300])
    assert complaint.splitlines()[0].replace("--", "") == \
        "tscsim-cli partial-heating: " + str(raised.value).replace("_", "-")
