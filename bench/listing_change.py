"""How many listing lines change between two builds of tscsim-cli.

    python3 bench/listing_change.py OLD_CLI NEW_CLI [--sets 5000] [--seed 1] [--judge]

Runs both programs on the same random parameter sets across the physical range
(E 0.1–2 eV, V 10^5–10^20 Hz, B 0.1–100 K/min, n 2–1000 with fractional values,
N 10^8–10^16 cm⁻², To 1–1000 K, Tend up to 300 K above To), compares their
listings line by line and prints the changed lines. With --judge, each set with a
changed line is also run through the exact model of tests/cli (slow), and the
script says which program gave the model's line.
"""
import argparse
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "cli"))

OPTIONS = ["--area", "--energy", "--frequency", "--heating-rate", "--precision", "--density", "--start", "--end"]


def random_texts(rng):
    to = rng.uniform(1, 1000)
    n = 10 ** rng.uniform(0.31, 3)
    if rng.random() < 0.5:
        n = float(round(n))
    return [
        "1",
        f"{rng.uniform(0.1, 2):.6g}",
        f"{10 ** rng.uniform(5, 20):.6g}",
        f"{10 ** rng.uniform(-1, 2):.6g}",
        f"{n:.6g}",
        f"{10 ** rng.uniform(8, 16):.6g}",
        f"{to:.6g}",
        f"{to + rng.uniform(0, 300):.6g}",
    ]


def listing(cli, texts):
    arguments = [item for pair in zip(OPTIONS, texts) for item in pair]
    result = subprocess.run([cli, *arguments], capture_output=True, text=True, timeout=600,
                            env={**os.environ, "LC_ALL": "C"})
    return result.stdout.split("\n")[2:-1], result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--sets", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--judge", action="store_true")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    compared = changed = ended_differently = old_right = new_right = 0
    for _ in range(args.sets):
        texts = random_texts(rng)
        old, old_code, old_err = listing(args.old, texts)
        new, new_code, new_err = listing(args.new, texts)
        if old_code != new_code or old_err != new_err or len(old) != len(new):
            ended_differently += 1
            print(f"runs end differently: {texts}")
        compared += min(len(old), len(new))
        differing = [(i, a, b) for i, (a, b) in enumerate(zip(old, new)) if a != b]
        if not differing:
            continue
        changed += len(differing)
        model = None
        if args.judge:
            from exact_model import run  # noqa: E402

            model = run(texts)[0]
        for i, a, b in differing:
            print(f"{texts}\n   old: {a}\n   new: {b}")
            if model is not None:
                print(f"   exact model: {model[i]}")
                old_right += model[i] == a
                new_right += model[i] == b
    print(f"{args.sets} parameter sets, {compared} listing lines compared, {changed} changed, "
          f"{ended_differently} runs ended differently")
    if args.judge and changed:
        print(f"the exact model gives the old line {old_right} times, the new line {new_right} times")
    return 0


if __name__ == "__main__":
    sys.exit(main())
