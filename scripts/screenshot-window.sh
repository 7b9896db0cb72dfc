#!/usr/bin/env bash
# Takes the picture of the window shown in the README and in the software
# centres' metainfo: the real tscsim on a private X server, default parameters,
# 「計算開始」 pressed, the page 「グラフ」 with the red curve in front.
#   scripts/screenshot-window.sh path/to/tscsim [OUTPUT.png]   (default docs/window.png)
# Needs Xvfb, xdotool, ImageMagick's import and the IPA fonts (fonts-ipafont).
set -euo pipefail
tscsim=$(realpath "$1")
root="$(cd "$(dirname "$0")/.." && pwd)"
output=$(realpath -m "${2:-$root/docs/window.png}")

source "$root/tests/app/x_session.sh"
start_x_server 1024x768 60
start_tscsim "$tscsim" 50

click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
click 93 428  # 「計算開始」
click 324 21  # the tab 「グラフ」
sleep 1
import -window "$window" "$work/window.png"
# A fixed file: no time stamps, so that the same picture gives the same bytes.
convert "$work/window.png" -strip "$output"
echo "$output"
