#!/usr/bin/env bash
# Renders the application icon packaging/icons/tscsim.svg into the PNG sizes
# that desktops look up (hicolor) and that the window embeds. Run it after a
# change of the drawing and commit the PNGs with it.
#   scripts/render-icons.sh    (needs rsvg-convert, Debian package librsvg2-bin)
set -euo pipefail
icons="$(cd "$(dirname "$0")/.." && pwd)/packaging/icons"
command -v rsvg-convert >/dev/null ||
    { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "$icons/tscsim-$size.png" "$icons/tscsim.svg"
done
