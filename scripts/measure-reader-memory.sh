#!/usr/bin/env bash
# Measures the peak memory (max RSS) of reading three large measured curves with
# tscsim-cli fit: 10^7 lines, 50 lines of 100,000 columns, one 100 MB line. The
# first two end in a line that is no number, so that only the reading is
# measured, not a fit.
# Usage: scripts/measure-reader-memory.sh [TSCSIM_CLI] [FOLDER]
#        (defaults: build/cli/tscsim-cli, a new temporary folder; about 400 MB of files)
set -euo pipefail
cli=${1:-build/cli/tscsim-cli}
dir=${2:-$(mktemp -d)}
python3 - "$dir" <<'PY'
import os, sys
dir = sys.argv[1]
with open(os.path.join(dir, 'long.csv'), 'w') as f:
    f.write('T,I\n')
    for start in range(0, 10**7, 10**5):
        f.write(''.join('%.5f,%.6e\n' % (200 + i * 1e-5, 1e-12 * (1 + i % 1000))
                        for i in range(start, start + 10**5)))
    f.write('end,1\n')
with open(os.path.join(dir, 'wide.csv'), 'w') as f:
    extra = ',1.5e-12' * 99998
    for i in range(50):
        f.write('%d.5,1.5e-12%s\n' % (200 + i, extra))
    f.write('end,1\n')
with open(os.path.join(dir, 'one-line.csv'), 'w') as f:
    f.write('200,1e-12,' + '1' * 10**8 + '\n')
PY
for name in long wide one-line; do
    file="$dir/$name.csv"
    printf '%-9s %6d MB  ' "$name" $(($(stat -c %s "$file") / 1000000))
    # Each file is refused (exit status 1): its last line of stderr is time's.
    report=$(/usr/bin/time -f 'max RSS %M kB, %e s' "$cli" fit "$file" 2>&1 >/dev/null || true)
    echo "${report##*$'\n'}"
done
