"""Hostile and extreme inputs that once gave a wrong result with exit 0 and no
warning. Each case runs tscsim-cli on a curve the simulator made, changed as
the case says, and requires either a refusal (exit 1) whose message names the
cause, or a result that says what it cannot vouch for."""
import json
import os
import random
import re
import subprocess
import sys
import tempfile


def run(arguments):
    done = subprocess.run(arguments, capture_output=True, env={**os.environ, "LC_ALL": "C"})
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def simulate(cli, rate, energy):
    status, out, err = run([cli, "--format", "csv", "--precision", "1000", "--heating-rate", rate,
                            "--energy", energy, "--end", "500"])
    if status != 0:
        sys.exit(f"simulation failed: {err}")
    rows = [line.split(",") for line in out.splitlines()[1:]]
    return [(float(t), float(i)) for t, i in rows]


def two_peaks(cli, rate):
    low, high = simulate(cli, rate, "0.8"), simulate(cli, rate, "1.0")
    return [(t, a + b) for (t, a), (_, b) in zip(low, high)]


def write(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def csv_lines(points, scale=1.0):
    return ["T,I"] + [f"{t!r},{i * scale!r}" for t, i in points]


# Each case: a name, the command (FILE, FILE1.. stand for the curves written), and
# what must come of it: ("refused", text on stderr), ("usage", an option refused with exit 2)
# or ("warned", text on stdout or stderr).
def cases(folder, cli):
    curves = {rate: two_peaks(cli, rate) for rate in ("1", "2", "5")}
    c2 = curves["2"]
    files = {
        "plain": write(folder, "plain.csv", csv_lines(c2)),
        "negative": write(folder, "negative.csv", csv_lines(c2, -1.0)),
        "zero": write(folder, "zero.csv", csv_lines(c2, 0.0)),
        "tiny": write(folder, "tiny.csv", csv_lines(c2, 1e-170)),
        "huger": write(folder, "huger.csv", csv_lines(c2, 1e300)),
        # "301,5,0.3433": a line with a decimal comma among decimal points.
        "comma-line": write(folder, "comma-line.csv", csv_lines(c2)[:40] + [
            f"{int(c2[39][0]) + 1},5,{c2[39][1]!r}"] + csv_lines(c2)[41:]),
        # Whole temperatures and decimal-comma currents: "399,63,2".
        "comma-currents": write(folder, "comma-currents.csv", [
            f"{200 + k},{k % 90 + 10},{k % 7}" for k in range(200)]),
        "short-row": write(folder, "short-row.csv", ["T,I,R"] + [
            f"{t!r},{i!r},1" for t, i in c2[:50]] + [f"{c2[50][0]!r},{c2[50][1]!r}"]),
        # A baseline so far below zero that the currents sum to less than nothing.
        "sunken": write(folder, "sunken.csv", ["T,I"] + [
            f"{t!r},{i - 0.6 * max(v for _, v in c2)!r}" for t, i in c2]),
        "noise": write(folder, "noise.csv", ["T,I"] + [
            f"{t!r},{random.Random(k).random()!r}" for k, (t, _) in enumerate(c2)]),
        "huger1": write(folder, "huger1.csv", csv_lines(curves["1"], 1e300)),
        "huger5": write(folder, "huger5.csv", csv_lines(curves["5"], 1e300)),
        "rate1": write(folder, "rate1.csv", csv_lines(curves["1"])),
        "rate5": write(folder, "rate5.csv", csv_lines(curves["5"])),
    }
    f = files
    return [
        ("decimal comma on one line", ["fit", f["comma-line"]], "refused", "line 41"),
        ("decimal-comma currents", ["fit", f["comma-currents"]], "refused", "line 1"),
        ("a short row", ["fit", f["short-row"]], "refused", "line 52"),
        ("shape on a negative curve", ["shape", f["negative"]], "refused", "negative"),
        ("initial rise on an inverted curve", ["initial-rise", f["plain"], "--invert"],
         "refused", "negative"),
        ("rates on an inverted curve", ["rates", f["rate1"], f["plain"], f["rate5"],
                                        "--heating-rate", "1,2,5", "--maxima", "measured",
                                        "--invert"], "refused", "negative"),
        ("fit on all-zero currents", ["fit", f["zero"]], "refused", "is 0"),
        ("shape on all-zero currents", ["shape", f["zero"]], "refused", "is 0"),
        ("shape at 1e-170", ["shape", f["tiny"]], "clean", ""),
        ("initial rise at 1e-170", ["initial-rise", f["tiny"]], "clean", ""),
        ("frequency range that rules out the peaks",
         ["fit", f["plain"], "--frequency-range", "1e30:1e40"], "warned", "do not describe"),
        ("heating rate far off", ["fit", f["plain"], "--heating-rate", "1e-30"], "warned",
         "do not describe"),
        # N overflowed to inf unflagged (exit 0), or the fit failed with exit 0.
        ("currents times 1e300", ["fit", f["huger"], "--peaks", "2"], "warned",
         "beyond the largest number"),
        # A subnormal area: N overflowed and read "negligible height".
        ("an area of 1e-308", ["fit", f["plain"], "--area", "1e-308"], "usage",
         "too close to zero"),
        ("global fit, rates in the wrong order",
         ["fit", f["rate1"], f["plain"], f["rate5"], "--heating-rate", "5,2,1", "--peaks", "2"],
         "warned", "wrong order"),
        ("global fit, one file three times",
         ["fit", f["plain"], f["plain"], f["plain"], "--heating-rate", "1,2,5", "--peaks", "2"],
         "warned", "given twice"),
        ("global fit, one rate for different curves",
         ["fit", f["rate1"], f["plain"], f["rate5"], "--heating-rate", "2", "--peaks", "2"],
         "warned", "No heating-rate cross-check"),
        # FOM printed "nan %" once the currents summed to zero or less.
        ("currents that sum to less than zero", ["fit", f["sunken"]], "warned",
         "FOM = undefined"),
        ("the same as JSON", ["fit", f["sunken"], "--format", "json"], "json",
         "\"fom_percent\": null"),
        # The peak started at nothing and the fit ended on the background,
        # told "negligible height", for an overflow of N alone.
        ("an area of 1e-300", ["fit", f["plain"], "--area", "1e-300"], "warned",
         "beyond the largest number", "negligible height"),
        ("an energy range from 1e-320", ["fit", f["plain"], "--energy-range", "1e-320:1"],
         "usage", "too close to zero"),
        ("a heating rate of 4.9e-324", ["fit", f["plain"], "--heating-rate", "4.9e-324"],
         "usage", "too close to zero"),
        ("three rates for one file", ["fit", f["plain"], "--heating-rate", "1,2,5"], "usage",
         "3 rates given for 1 file"),
        # It said "the fit failed: FitStraightLine: all x are equal", or gave
        # E < 0 and "V = -0 (fixed)".
        ("rates, one file three times",
         ["rates", f["plain"], f["plain"], f["plain"], "--heating-rate", "1,2,5"], "refused",
         "holds the same curve as"),
        # N of every curve overflowed to inf unflagged.
        ("global fit, currents times 1e300",
         ["fit", f["huger1"], f["huger"], f["huger5"], "--heating-rate", "1,2,5", "--peaks", "2"],
         "warned", "huger5.csv: its trap density N"),
        # A noise curve among good ones: the sums over all curves hid it.
        ("global fit with a curve of noise",
         ["fit", f["rate1"], f["plain"], f["noise"], "--heating-rate", "1,2,5"], "warned",
         "noise.csv (R²"),
    ]


def main(cli):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, arguments, outcome, text, *absent in cases(folder, cli):
            status, out, err = run([cli] + arguments)
            said = out + err
            # No figure is ever shown as "nan", whatever the input.
            if re.search(r"\bnan\b", said, re.IGNORECASE) or any(a in said for a in absent):
                failures.append(f"{name}: exit {status}\n--- stdout\n{out}--- stderr\n{err}")
                continue
            if outcome == "refused":
                good = status == 1 and text in err and out == ""
            elif outcome == "usage":  # an option's value refused before any work
                good = status == 2 and text in err and out == ""
            elif outcome == "warned":  # a result, or one that did not converge (exit 1)
                good = status in (0, 1) and text in said
            elif outcome == "json":  # JSON without NaN or Infinity, which it has no numbers for
                try:
                    json.loads(out, parse_constant=lambda c: (_ for _ in ()).throw(ValueError(c)))
                    good = status in (0, 1) and text in out
                except ValueError:
                    good = False
            else:  # clean: a result and no warning
                good = status == 0 and err == "" and "arning" not in out
            if not good:
                failures.append(f"{name}: exit {status}\n--- stdout\n{out}--- stderr\n{err}")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main(sys.argv[1])
