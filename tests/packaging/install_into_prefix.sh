#!/usr/bin/env bash
# install_into_prefix.sh BUILD_DIR EXPECTED_FILES WITH_WINDOW(0|1) WITH_PYTHON(0|1)
# Installs the build into a scratch prefix and checks it as a desktop would
# see it: exactly the expected files, a valid desktop entry whose Exec, TryExec
# and Icon resolve inside the prefix, valid AppStream data, manual pages that
# man finds, a tscsim-cli that runs from there, and a tscsim that opens a
# measured curve from the entry's Exec line on a virtual X server; the Python
# module imports from there.
set -euo pipefail
build=$1
expected=$2
with_window=$3
with_python=${4:-0}
source "$(dirname "$0")/../app/x_session.sh"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"

# Nothing more, nothing less: no test, benchmark or static library slips in.
grep -v '^#' "$expected" | { [ "$with_window" = 1 ] && cat || grep -v '^window '; } |
    { [ "$with_python" = 1 ] && cat || grep -v '^python '; } |
    sed 's/^window //; s/^python //' | sort >"$work/expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ (- expected, + installed)"
for program in "$prefix"/bin/*; do
    [ -x "$program" ] || fail "$program is not executable"
done

# The installed command line gives what the built one gives.
"$prefix/bin/tscsim-cli" --precision 10 >"$work/installed.out" || fail "installed tscsim-cli failed"
"$build/cli/tscsim-cli" --precision 10 >"$work/built.out"
cmp -s "$work/installed.out" "$work/built.out" || fail "installed tscsim-cli prints something else"

if [ "$with_python" = 1 ]; then
    expected_current=$("$build/cli/tscsim-cli" --precision 10 --format csv | sed -n 3p | cut -d, -f2)
    PYTHONPATH="$prefix/lib/python3/dist-packages" /usr/bin/python3 -c \
        'import sys, tscsim; T, I = tscsim.simulate(precision=10); sys.exit(0 if I[1] == float(sys.argv[1]) else 1)' \
        "$expected_current" || fail "the installed Python module does not import or simulates something else"
fi

MANPATH="$prefix/share/man" man -w tscsim-cli >/dev/null 2>&1 || fail "man does not find tscsim-cli(1)"
# Not `grep -q`: it stops at the first match, zcat then dies of SIGPIPE, and
# pipefail turns a good page into a failure whenever the page is long.
zcat "$prefix/share/man/man1/tscsim-cli.1.gz" | grep '^\.TH ' >/dev/null ||
    fail "tscsim-cli.1.gz is no manual page"

[ "$with_window" = 1 ] || exit 0

entry=$prefix/share/applications/tscsim.desktop
# Hints are allowed: the menu categories name both Science and Education on purpose.
desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 && ! grep -Eq 'error:|warning:' "$work/desktop.log" ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"
key() { sed -n "s/^$1=//p" "$entry" | head -n1; }
exec_line=$(key Exec)
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
[ -x "$prefix/bin/$(key TryExec)" ] || fail "TryExec=$(key TryExec) names no installed program"
icon=$(key Icon)
for file in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
    size=$(basename "$(dirname "$(dirname "$file")")")
    [ "$(identify -format '%wx%h' "$file")" = "$size" ] || fail "$file is not $size"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<launchable type=\"desktop-id\">tscsim.desktop</launchable>" "$metainfo" ||
    fail "the AppStream data does not launch tscsim.desktop"
MANPATH="$prefix/share/man" man -w tscsim >/dev/null 2>&1 || fail "man does not find tscsim(1)"

# A desktop starts the entry as PATH finds it, with %F replaced by the files.
"$prefix/bin/tscsim-cli" --format csv --precision 40 >"$work/curve.csv"
start_x_server 1024x768 60
read -ra words <<<"${exec_line//%F/$work/curve.csv}"
PATH="$prefix/bin:$PATH" start_tscsim "${words[0]}" 50 "${words[@]:1}"
# A curve that could not be opened would show the error box, titled tscsim.
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^tscsim$' 2>/dev/null)" ] ||
    fail "tscsim showed an error box for the curve given by Exec"
echo "installed as expected under $prefix"
