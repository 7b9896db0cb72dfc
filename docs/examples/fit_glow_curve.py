"""Fits a measured glow curve with tscsim and draws the fit to a PNG.

    PYTHONPATH=build/python /usr/bin/python3 docs/examples/fit_glow_curve.py \\
        glow.txt --temperature-unit C --heating-rate 60 --output glow.png

Above: the measured points, the fitted curve, each peak and the background;
the legend gives each peak's Tm and E with its standard error. Below: the
residuals (measured - fitted), against the noise the fit estimated.
"""

import argparse
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")  # files only: no display needed
import matplotlib.pyplot as plt  # noqa: E402

import tscsim  # noqa: E402


def with_error(value, error, unit):
    """value ± error, rounded where the error's second significant digit lies."""
    if error == 0:
        return f"{value:.3g} {unit} (held)"
    if not math.isfinite(error):
        return f"{value:.3g} {unit} (error not determined)"
    decimals = max(0, 1 - math.floor(math.log10(abs(error))))
    return f"{value:.{decimals}f} ± {error:.{decimals}f} {unit}"


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("curve", help="the measured curve: temperature, signal")
    parser.add_argument("--temperature-unit", choices=("K", "C"), default="C",
                        help="unit of the file's temperatures (default C)")
    parser.add_argument("--heating-rate", type=float, default=60,
                        help="heating rate B [K/min] (default 60)")
    parser.add_argument("--peaks", default="auto", help="1 to 13, or auto (default)")
    parser.add_argument("--order", default="first", choices=("first", "second", "general"))
    parser.add_argument("--signal", default="TL signal", help="what the second column is")
    parser.add_argument("--signal-unit", default="counts", help="its unit (default counts)")
    parser.add_argument("--output", default="fit.png", help="the PNG to write")
    return parser.parse_args()


def main():
    options = arguments()
    peaks = options.peaks if options.peaks == "auto" else int(options.peaks)
    result = tscsim.fit(options.curve, heating_rate=options.heating_rate, peaks=peaks,
                        order=options.order, temperature_unit=options.temperature_unit)
    for sentence in result.warnings:
        print(sentence, file=sys.stderr)

    # Draw in the file's unit; the fit itself works in kelvin.
    shift = 273.15 if options.temperature_unit == "C" else 0
    unit = "°C" if options.temperature_unit == "C" else "K"
    T = result.T - shift

    figure, (above, below) = plt.subplots(
        2, 1, sharex=True, figsize=(8, 6.5), gridspec_kw={"height_ratios": [3, 1]})
    above.plot(T, result.measured, ".", color="0.35", markersize=3, label="measured")
    above.plot(T, result.fitted, "-", color="black", linewidth=1.2,
               label=f"fit (FOM {result.fom_percent:.2f} %)")
    for number, (peak, component) in enumerate(zip(result.peaks, result.components), 1):
        label = (f"peak {number}: Tm = {peak.Tm - shift:.1f} {unit}, "
                 f"E = {with_error(peak.E, peak.errors['E'], 'eV')}")
        if peak.order == "general":
            label += f", b = {with_error(peak.b, peak.errors['b'], '')}".rstrip()
        if peak.flags:
            label += f" ({', '.join(peak.flags)})"
        above.plot(T, component, "--", linewidth=1, label=label)
    if result.background.kind != "none":
        background = result.model(result.T).background
        above.plot(T, background, ":", color="0.5", linewidth=1, label="background")
    above.set_ylabel(f"{options.signal} [{options.signal_unit}]")
    above.set_ylim(bottom=min(0, above.get_ylim()[0]))
    title = f"{os.path.basename(result.source)}, β = {result.heating_rate:g} K/min"
    if not result.converged:
        title += " (the fit did not converge)"
    if result.warnings:
        title += f"; {len(result.warnings)} warning{'s' if len(result.warnings) > 1 else ''}, printed"
    above.set_title(title, fontsize=10)
    above.legend(fontsize=7.5, loc="best", framealpha=0.9)

    below.plot(T, result.residual, ".", color="0.35", markersize=3)
    below.axhline(0, color="black", linewidth=0.8)
    if math.isfinite(result.noise) and result.noise > 0:
        for side in (-1, 1):
            below.axhline(side * 2 * result.noise, color="0.6", linewidth=0.8, linestyle="--",
                          label="± 2 × noise" if side > 0 else None)
        below.legend(fontsize=7.5, loc="upper right")
    below.set_ylabel(f"measured − fitted\n[{options.signal_unit}]")
    below.set_xlabel(f"Temperature [{unit}]")

    figure.tight_layout()
    figure.savefig(options.output, dpi=120)
    print(options.output)


if __name__ == "__main__":
    main()
