"""simulate gives the numbers of tscsim-cli --format csv, bit for bit."""

import numpy as np
import pytest

import tscsim
from conftest import run_cli

CASES = [
    {},
    {"energy": 0.35, "frequency": 1e5, "heating_rate": 10, "precision": 7.5,
     "start": 90, "end": 260},
    {"area": 2.5, "energy": "1.25", "density": 3e15, "start": 300.5, "end": 520},
]


def cli_option(name):
    return "--" + name.replace("_", "-")


@pytest.mark.parametrize("parameters", CASES)
def test_points_equal_the_command_lines_csv(parameters):
    T, I = tscsim.simulate(**parameters)
    arguments = [a for name, value in parameters.items()
                 for a in (cli_option(name), repr(value) if isinstance(value, float) else value)]
    rows = run_cli(*arguments, "--format", "csv").stdout.splitlines()
    assert rows[0] == "T_K,I_A"
    expected = np.array([[float(x) for x in row.split(",")] for row in rows[1:]])
    assert T.dtype == np.float64 and len(T) == len(expected)
    assert np.array_equal(T.view(np.uint64), expected[:, 0].view(np.uint64))
    assert np.array_equal(I.view(np.uint64), expected[:, 1].view(np.uint64))


def test_a_refused_parameter_raises_the_programs_message():
    done = run_cli("--energy", "abc", check=False)
    assert done.returncode == 1
    with pytest.raises(ValueError) as raised:
        tscsim.simulate(energy="abc")
    assert "tscsim-cli: " + str(raised.value) + "\n" == done.stderr
