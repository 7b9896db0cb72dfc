"""Checks that manual pages render without a single warning: through man(1)
in a UTF-8 and in the C locale (where the Japanese captions give way to their
English meaning), through groff for a typesetter (no CJK glyphs there either),
and that lexgrog, which builds the whatis database, finds the NAME line.

Exits with 77 (a skipped test) when man or groff is not installed.

Usage: check_man_pages_render.py PAGE..."""
import os
import shutil
import subprocess
import sys

SKIPPED = 77


def checks(page):
    """(what is run, its environment) for one page."""
    yield (["man", "--warnings", "-E", "UTF-8", "-l", page],
           {"LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
    yield ["man", "--warnings", "-l", page], {"LC_ALL": "C", "MANWIDTH": "80"}
    yield ["groff", "-man", "-ww", "-z", "-t", page], {}
    yield ["lexgrog", page], {}


def main():
    missing = [tool for tool in ["man", "groff", "lexgrog"] if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (Debian packages man-db and "
              "groff-base)")
        sys.exit(SKIPPED)
    faults = []
    for page in sys.argv[1:]:
        for command, environment in checks(page):
            done = subprocess.run(command, capture_output=True, text=True,
                                  env={**os.environ, **environment})
            shown = " ".join(f"{k}={v}" for k, v in environment.items())
            shown = f"{shown} {' '.join(command)}".strip()
            if done.returncode != 0 or done.stderr:
                faults.append(f"{shown}: exit {done.returncode}\n{done.stderr}")
            elif command[0] == "lexgrog" and " - " not in done.stdout:
                faults.append(f"{shown}: no NAME line found\n{done.stdout}")
    if faults:
        sys.exit("\n".join(faults))


main()
