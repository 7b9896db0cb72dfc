"""Runs tscsim-cli on a table of parameter sets and compares every listing line,
the number of overflow reports and the way the run ended with exact_model.py."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exact_model import run  # noqa: E402

OPTIONS = ["--area", "--energy", "--frequency", "--heating-rate", "--precision", "--density", "--start", "--end"]
DEFAULTS = ["1", "0.8", "1e8", "2", "100", "1e13", "200", "400"]
MESSAGES = {
    "EConvertError": "は浮動小数点数ではありません.",
    "EOverflow": "浮動小数点数のオーバーフロー.",
    "EZeroDivide": "0 による浮動小数点数除算.",
    "EInvalidOp": "不正な浮動小数点数演算命令.",
}
CASES = [
    {},
    {"--precision": "1"},
    {"--precision": "2"},
    {"--precision": "2.5", "--end": "260"},
    {"--precision": "-3", "--end": "210"},
    {"--start": "200.5", "--end": "202"},
    {"--start": "0.1", "--end": "30", "--precision": "10"},
    {"--frequency": "1e13", "--precision": "20"},
    {"--start": "10", "--end": "40", "--precision": "10"},
    {"--energy": "-0.8", "--start": "10", "--end": "20"},
    {"--energy": "-0.8", "--precision": "10"},
    {"--frequency": "1e13", "--heating-rate": "-2", "--precision": "10"},
    {"--frequency": "1e13", "--heating-rate": "-2", "--precision": "3", "--density": "1e8"},
    {"--precision": "0"},
    {"--heating-rate": "0"},
    {"--start": "0"},
    {"--start": "0", "--energy": "0"},
    {"--density": "1e305"},
    {"--end": "1e600"},
    {"--frequency": ""},
    {"--area": "1e300", "--frequency": "1e13", "--heating-rate": "-2", "--precision": "5"},
    {"--energy": "0.31", "--frequency": "3.3e5", "--heating-rate": "7.5", "--precision": "33.3",
     "--start": "77.7", "--end": "300"},
    {"--energy": "1.1", "--frequency": "1e12", "--heating-rate": "0.5", "--precision": "50",
     "--start": "250", "--end": "450", "--area": "12.5", "--density": "3e11"},
]


def main():
    cli = sys.argv[1]
    failures = 0
    for case in CASES:
        texts = [case.get(name, default) for name, default in zip(OPTIONS, DEFAULTS)]
        arguments = [item for pair in zip(OPTIONS, texts) for item in pair]
        result = subprocess.run([cli, *arguments], capture_output=True, text=True, timeout=300,
                                env={**os.environ, "LC_ALL": "C"})
        lines = result.stdout.split("\n")[2:-1]
        reports = result.stderr.count("exp: OVERFLOW error\n")
        expected_lines, expected_reports, fault = run(texts)
        problems = []
        if lines != expected_lines:
            first = next((i for i, (a, b) in enumerate(zip(lines, expected_lines)) if a != b),
                         min(len(lines), len(expected_lines)))
            problems.append(f"line {first}: {lines[first:first + 1]} != {expected_lines[first:first + 1]}"
                            f" ({len(lines)} vs {len(expected_lines)} lines)")
        if reports != expected_reports:
            problems.append(f"{reports} overflow reports, expected {expected_reports}")
        if fault is None and result.returncode != 0:
            problems.append(f"exit {result.returncode}: {result.stderr.strip()[-200:]}")
        if fault is not None and (result.returncode != 1 or not result.stderr.endswith(MESSAGES[fault] + "\n")):
            problems.append(f"expected {fault}, got exit {result.returncode}: {result.stderr.strip()[-200:]}")
        print(("ok  " if not problems else "FAIL") + f" {case} {len(lines)} lines")
        for problem in problems:
            print("     " + problem)
        failures += bool(problems)
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
