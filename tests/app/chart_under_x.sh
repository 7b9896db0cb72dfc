#!/usr/bin/env bash
# Drives the real tscsim on a virtual X server with real input events: turns to
# the page "グラフ", presses 計算開始 twice with different activation energies,
# zooms into the plot with a left drag and undoes the zoom with a reverse drag,
# then picks 「対数目盛」 from the chart's menu with the keyboard.
# Takes a screenshot after each step and checks the red line on it:
#   before any run nothing red; after the first run a line; after the second
#   run (interleaved with the first) more red; zoomed a different picture; the
#   zoom undone exactly the picture of the second run again; on the logarithmic
#   axis a different picture that still has the line.
# Usage: chart_under_x.sh TSCSIM OUTPUT_PREFIX   (writes OUTPUT_PREFIX-N.png)
set -euo pipefail

tscsim=$1
out=$2
source "$(dirname "$0")/x_session.sh"
start_x_server 1024x768 120
start_tscsim "$tscsim" 100
wid=$window
sleep 0.5

# Positions are the window's design positions, scaled as the window scaled itself.
width=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')
at() { echo $(($1 * width / 708)) $(($2 * width / 708)); }
click() { xdotool mousemove --window "$wid" $(at "$1" "$2") click 1; }
drag() {
    xdotool mousemove --window "$wid" $(at "$1" "$2") mousedown 1 \
        mousemove --window "$wid" $(at $((($1 + $3) / 2)) $((($2 + $4) / 2))) \
        mousemove --window "$wid" $(at "$3" "$4") mouseup 1
}
shot() { import -window "$wid" "$out-$1.png"; }
# Takes shot N again until CONDITION... holds (a slow machine may still be
# calculating), for at most 20 s; false when it never does.
shot_until() {
    local n=$1
    shift
    for _ in $(seq 40); do
        sleep 0.5
        shot "$n"
        "$@" && return 0
    done
    return 1
}
# The page control alone: the buttons beside it change with the mouse.
page() {
    convert "$out-$1.png" -crop "$(at 481 481 | tr ' ' x)+$(at 224 8 | tr ' ' +)" +repage \
        "$work/page-$1.png"
    echo "$work/page-$1.png"
}
same_page() { compare -metric AE "$(page "$1")" "$(page "$2")" null: 2>/dev/null; }
differ_page() { ! same_page "$1" "$2"; }
red_pixels() {
    convert "$out-$1.png" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
        -format '%[fx:round(mean*w*h)]' info:
}
red_above() { [ "$(red_pixels "$1")" -gt "$2" ]; }

click 324 21                      # the tab "グラフ"
sleep 1
shot 0
red0=$(red_pixels 0)
[ "$red0" -eq 0 ] || fail "red on the empty chart"

click 93 428                      # 計算開始 with the default texts
shot_until 1 red_above 1 300 || fail "no line after the first run"
sleep 1                           # a last look: the picture must be complete
shot 1
red1=$(red_pixels 1)

click 108 82                      # E
xdotool key --window "$wid" ctrl+a type --window "$wid" 0.75
click 93 428
shot_until 2 red_above 2 $((red1 * 3 / 2)) ||
    fail "the second run did not interleave with the first"
sleep 1
shot 2
echo "red pixels: empty $red0, one run $red1, two runs $(red_pixels 2)"

drag 480 130 640 380              # towards the bottom right: zoom
shot_until 3 differ_page 2 3 || fail "zooming changed nothing"
drag 640 380 480 130              # towards the top left: undo
shot_until 4 same_page 2 4 || fail "undoing the zoom did not bring back the whole chart"
xdotool mousemove --window "$wid" $(at 560 250) click 3   # the menu
sleep 0.5
xdotool key Down Down Return      # its second entry, 対数目盛
shot_until 5 differ_page 4 5 || fail "「対数目盛」 changed nothing"
red_above 5 300 || fail "no line on the logarithmic axis"
kill -0 "$app_pid" 2>/dev/null || fail "tscsim ended: $(cat "$work/app.log")"
echo "PASS"
