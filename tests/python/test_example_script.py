"""The example of docs/examples: it fits a curve and draws a real picture."""

import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

SCRIPT = Path(__file__).resolve().parents[2] / "docs" / "examples" / "fit_glow_curve.py"


def test_the_fit_is_drawn_to_a_png(curves, tmp_path):
    image = pytest.importorskip("matplotlib.image")
    png = tmp_path / "fit.png"
    done = subprocess.run([sys.executable, SCRIPT, curves[2], "--temperature-unit", "C",
                           "--heating-rate", "2", "--output", png],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert png.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    pixels = image.imread(png)
    assert pixels.shape[0] > 400 and pixels.shape[1] > 600
    # Curves, labels and legend: many distinct colours, not a blank canvas.
    assert len(np.unique(pixels.reshape(-1, pixels.shape[2]), axis=0)) > 50
