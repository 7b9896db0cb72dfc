"""Simulates first-order TSC curves with tscsim-cli, saves them as the program
writes them (CSV; the listing with a decimal comma), fits them with
`tscsim-cli fit` and checks that E, V and N come back, and that the JSON and
CSV reports have exactly their promised shape."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

PEAK_KEYS = {"order", "b", "E_eV", "E_eV_stderr", "V_per_s", "V_per_s_stderr", "N_per_cm2",
             "N_per_cm2_stderr", "Tm_K", "Im", "flags", "correlation_E_V"}
TOP_KEYS = {"source", "peaks", "background", "points", "fom_percent", "r_squared",
            "reduced_chi_squared", "converged", "iterations", "seconds", "warnings"}
SOURCE_KEYS = {"file", "heating_rate_K_per_min", "area_mm2", "order", "peaks", "background",
               "weights", "energy_range_eV", "frequency_range_per_s", "fixed", "program"}

# Each case: the simulation's options, the form it is saved in, and the fit's own options.
# 1000 trapezoid subintervals keep the simulator's integral within 1e-7 of the exact one
# the fit uses, so the parameters must come back to far better than the tolerances below.
CASES = [
    {"simulate": ["--precision", "1000", "--format", "csv"], "fit": [],
     "E": 0.8, "V": 1e8, "N": 1e13},
    {"simulate": ["--precision", "1000", "--decimal-separator", ",", "--heating-rate", "5",
                  "--area", "2", "--energy", "1,1", "--frequency", "1e12", "--start", "250",
                  "--end", "450"],
     "fit": ["--heating-rate", "5", "--area", "2"], "E": 1.1, "V": 1e12, "N": 1e13},
]


def run(arguments, expect_status):
    done = subprocess.run(arguments, capture_output=True, env={**os.environ, "LC_ALL": "C"})
    if done.returncode != expect_status:
        sys.exit(f"{arguments}: exit {done.returncode}, expected {expect_status}\n"
                 f"{done.stderr.decode()}")
    return done.stdout.decode()


def near(name, expected, actual, relative):
    if abs(actual - expected) > relative * abs(expected):
        sys.exit(f"{name}: expected {expected} within {relative:.0e}, got {actual!r}")


def main(cli):
    with tempfile.TemporaryDirectory() as folder:
        for number, case in enumerate(CASES):
            path = os.path.join(folder, f"curve{number}.txt")
            with open(path, "w", encoding="utf-8") as curve:
                curve.write(run([cli] + case["simulate"], 0))

            report = json.loads(run([cli, "fit", path, "--peaks", "1", "--format", "json"]
                                    + case["fit"], 0))
            if set(report) != TOP_KEYS:
                sys.exit(f"keys {sorted(report)}")
            source = report["source"]
            if set(source) != SOURCE_KEYS or source["file"] != path or source["peaks"] != 1 \
                    or not source["program"].startswith("tscsim "):
                sys.exit(f"source {source}")
            if report["warnings"] or report["peaks"][0]["flags"]:
                sys.exit(f"a clean simulated curve has warnings: {report}")
            if set(report["background"]) != {"kind", "values", "stderrs"}:
                sys.exit(f"background {report['background']}")
            if len(report["peaks"]) != 1 or set(report["peaks"][0]) != PEAK_KEYS:
                sys.exit(f"peaks {report['peaks']}")
            peak = report["peaks"][0]
            if not report["converged"] or peak["order"] != "first" or report["points"] != 201:
                sys.exit(f"fit {report}")
            near("E", case["E"], peak["E_eV"], 1e-5)
            near("V", case["V"], peak["V_per_s"], 1e-3)
            near("N", case["N"], peak["N_per_cm2"], 1e-4)
            if report["fom_percent"] > 0.05:
                sys.exit(f"FOM {report['fom_percent']}")

            saved = run([cli, "fit", path, "--peaks", "1", "--format", "csv"] + case["fit"], 0)
            comments = [line for line in saved.splitlines() if line.startswith("#")]
            if comments[0] != f"# file: {path}":
                sys.exit(f"CSV comments {comments}")
            rows = list(csv.reader(io.StringIO(
                "".join(line for line in saved.splitlines(True) if not line.startswith("#")))))
            if rows[0] != ["T_K", "measured", "fitted", "peak_1", "residual"] or len(rows) != 202:
                sys.exit(f"CSV {rows[:2]} … {len(rows)} rows")
            measured_max = max(rows[1:], key=lambda row: float(row[1]))
            near("Tm", float(measured_max[0]), peak["Tm_K"], 1 / 300)
    print("fits recover the simulated E, V and N")


if __name__ == "__main__":
    main(sys.argv[1])
