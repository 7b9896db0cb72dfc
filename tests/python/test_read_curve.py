"""read_curve reads as tscsim-cli does, and says why a file cannot be read in
the same sentence, with its file and line."""

import numpy as np
import pytest

import tscsim
from conftest import run_cli


def test_a_curve_is_read_into_arrays(tmp_path):
    path = tmp_path / "d.csv"
    path.write_text("# sample 3\ntime,T_C,I\n0,25,-1e-12\n1,26.5,-3e-12\n2,28,-2e-12\n")
    curve = tscsim.read_curve(path, temperature_unit="C", columns=(2, 3), invert=True)
    assert curve.source == str(path) and len(curve) == 3
    np.testing.assert_array_equal(curve.T, [298.15, 299.65, 301.15])
    np.testing.assert_array_equal(curve.I, [1e-12, 3e-12, 2e-12])
    # The arrays are the reader's vectors, handed over whole.
    assert curve.T.dtype == np.float64 and not curve.T.flags.owndata


@pytest.mark.parametrize("text, line", [
    ("300 1\n301 2\n300.5 3\n", 3),
    ("300 1\n301 x\n", 2),
    ("# only a comment\n", None),
])
def test_a_bad_file_raises_curve_error_with_the_command_lines_sentence(tmp_path, text, line):
    path = tmp_path / "bad.txt"
    path.write_text(text)
    with pytest.raises(tscsim.CurveError) as raised:
        tscsim.read_curve(str(path))
    error = raised.value
    assert isinstance(error, ValueError)
    assert (error.file, error.line) == (str(path), line)
    stderr = run_cli("fit", path, check=False).stderr
    assert stderr == f"tscsim-cli: {error}\n"


def test_a_missing_file_and_bad_options():
    with pytest.raises(tscsim.CurveError, match="nowhere.csv"):
        tscsim.read_curve("nowhere.csv")
    with pytest.raises(ValueError, match="^temperature_unit: expected one of K, C, got 'F'$"):
        tscsim.read_curve("nowhere.csv", temperature_unit="F")
    with pytest.raises(ValueError, match="^columns: temperature and current need two"):
        tscsim.read_curve("nowhere.csv", columns=(2, 2))
