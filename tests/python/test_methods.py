"""The classical methods give the command line's JSON, and its sentences."""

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
