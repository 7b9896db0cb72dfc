"""What the tests of the module share: tscsim-cli to compare with, and
measured-like curves (simulated peaks with noise) written as files."""

import json
import os
import subprocess
from pathlib import Path

import numpy as np
import pytest

import tscsim

# The build's tscsim-cli: ctest names it; by hand it lies beside build/python.
CLI = os.environ.get("TSCSIM_CLI") or str(
    Path(tscsim.__file__).resolve().parents[2] / "cli" / "tscsim-cli")


def run_cli(*arguments, check=True):
    done = subprocess.run([CLI, *map(str, arguments)], capture_output=True, text=True)
    if check and done.returncode != 0:
        raise AssertionError(f"tscsim-cli {arguments}: {done.stderr}")
    return done


def cli_json(*arguments):
    report = json.loads(run_cli(*arguments, "--format", "json", check=False).stdout)
    report.pop("seconds", None)
    return report


def without_seconds(report):
    report.pop("seconds", None)
    return report


def glow_curve(heating_rate, seed, points_per_kelvin=1):
    """Two first-order peaks and a constant background, with counting noise, in °C."""
    start, end = 300, 500
    T, I = tscsim.simulate(energy=0.9, frequency=1e10, heating_rate=heating_rate,
                           density=1e13, start=start, end=end)
    _, I2 = tscsim.simulate(energy=1.2, frequency=1e12, heating_rate=heating_rate,
                            density=5e12, start=start, end=end)
    signal = (I + I2) / np.max(I + I2) * 5000 + 40
    noisy = np.random.default_rng(seed).poisson(signal).astype(float)
    fine = np.arange(start, end + 1e-9, 1 / points_per_kelvin)
    return fine - 273.15, np.interp(fine, T, noisy)


@pytest.fixture(scope="session")
def curves(tmp_path_factory):
    """Files of one sample at 1, 2 and 5 K/min: T in °C, then the counts."""
    folder = tmp_path_factory.mktemp("curves")
    files = {}
    for rate, seed in ((1, 1), (2, 2), (5, 3)):
        T_C, counts = glow_curve(rate, seed)
        path = folder / f"glow{rate}.txt"
        np.savetxt(path, np.column_stack([T_C, counts]), fmt="%.10g", header="T counts")
        files[rate] = str(path)
    return files
