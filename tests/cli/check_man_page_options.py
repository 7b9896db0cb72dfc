"""Checks that tscsim-cli's manual page and the program agree on the options.

<<<<<<< HEAD
For the calculation run, `fit`, `rates`, `initial-rise`, `shape`,
`polarization`, `bucci` and `permittivity` alike,
=======
For the calculation run, `fit`, `rates`, `initial-rise`, `shape`, `windows`
and `partial-heating` alike,
>>>>>>> windows
every option (and positional argument) that `--help` lists must have an entry
of its own in the page's OPTIONS subsection for that mode, the page may
document no option that the program does not know, and where the help states a
default, the entry says "Default: <the same value>".

Usage: check_man_page_options.py TSCSIM_CLI PAGE"""
import os
import re
import subprocess
import sys

# The page's subsections of OPTIONS, and the arguments that make the program
# list the same options.
MODES = {"Calculation run": ["--help"], "Fit": ["fit", "--help"],
         "Heating rates": ["rates", "--help"], "Initial rise": ["initial-rise", "--help"],
<<<<<<< HEAD
         "Peak shape": ["shape", "--help"], "Polarization": ["polarization", "--help"],
         "Bucci plot": ["bucci", "--help"], "Permittivity": ["permittivity", "--help"]}
=======
         "Peak shape": ["shape", "--help"], "Thermal windows": ["windows", "--help"],
         "Partial heating": ["partial-heating", "--help"]}
>>>>>>> windows

OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z0-9-]*")
HELP_ENTRY = re.compile(r"^  (\S+)(?: (\S+))?")
HELP_DEFAULT = [re.compile(r"=(\S+)$"),                 # --area TEXT=1
                re.compile(r"\(default ([^):]+)\)"),      # (default 2)
                re.compile(r"(\S+) \(default\)")]        # first (default)


def help_entries(program, arguments):
    """{option or positional: its default or None} from CLI11's help text."""
    # The C locale: the defaults are then written with ".", as the page has them.
    done = subprocess.run([program, *arguments], capture_output=True, text=True,
                          env={**os.environ, "LC_ALL": "C"})
    if done.returncode != 0:
        sys.exit(f"{program} {' '.join(arguments)}: exit {done.returncode}\n{done.stderr}")
    entries = {}
    for line in done.stdout.splitlines():
        match = HELP_ENTRY.match(line)
        if not match:
            continue
        names, argument = match.group(1).split(","), match.group(2) or ""
        default = None
        for pattern, text in zip(HELP_DEFAULT, [argument, line, line]):
            found = pattern.search(text)
            if found:
                default = found.group(1)
                break
        for name in names:
            entries[name] = default
    return entries


def plain(roff):
    """The text of a roff line without its macro and escapes."""
    text = re.sub(r"^\.\w+\s*", "", roff)
    text = re.sub(r"\\f[BIRP]", "", text)
    text = text.replace("\\-", "-").replace("\\&", "").replace("\\~", " ").replace('"', "")
    return re.sub(r"\\\(\w\w|\\\[\w+\]|\\\*\[\w+\]", "", text)


def page_entries(page):
    """{subsection of OPTIONS: {option or positional: the entry's text}}."""
    sections, subsection, in_options = {}, None, False
    lines = open(page, encoding="ascii").read().splitlines()
    tag_next, current = False, None
    for line in lines:
        if line.startswith(".SH"):
            in_options = plain(line) == "OPTIONS"
            current = None
            continue
        if not in_options:
            continue
        if line.startswith(".SS"):
            subsection = plain(line)
            sections.setdefault(subsection, {})
            current = None
        elif line.startswith(".TP"):
            tag_next = True
        elif tag_next:
            tag_next = False
            tag = plain(line)
            names = OPTION.findall(tag) or ([tag] if re.fullmatch(r"[A-Z]+", tag) else [])
            if not names:
                sys.exit(f"{page}: the entry '{line}' names no option")
            current = []
            for name in names:
                if name in sections.setdefault(subsection, {}):
                    sys.exit(f"{page}: {subsection}: {name} has two entries")
                sections[subsection][name] = current
        elif line.startswith((".PP", ".SS", ".SH")):
            current = None
        elif current is not None and not line.startswith(".\\\""):
            current.append(plain(line))
    return {name: {option: " ".join(text) for option, text in options.items()}
            for name, options in sections.items()}


def main():
    program, page = sys.argv[1:]
    documented = page_entries(page)
    faults = []
    for subsection, arguments in MODES.items():
        known = help_entries(program, arguments)
        written = documented.get(subsection, {})
        command = "tscsim-cli " + " ".join(arguments)
        for name in sorted(known.keys() - written.keys()):
            faults.append(f"{command} lists {name}, which the page's \"{subsection}\" "
                          "options do not document")
        for name in sorted(written.keys() - known.keys()):
            faults.append(f"the page documents {name} under \"{subsection}\", which "
                          f"{command} does not know")
        for name, default in sorted(known.items()):
            if default is not None and name in written and \
                    not re.search(rf"Default: {re.escape(default)}[.,]", written[name]):
                faults.append(f"{command} gives {name} the default {default}; the page's "
                              f"entry says: {written[name]}")
    if faults:
        sys.exit(f"{page}:\n" + "\n".join(faults))


main()
