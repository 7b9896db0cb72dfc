#!/usr/bin/env bash
# The page フィット of the real tscsim on a private X server, driven with real
# mouse and keyboard events: a file that is no curve gives the error box; a
# curve of the program's own making (tscsim-cli, E 0.8 eV, V 1e8 Hz, N 1e13 cm-2,
# B 2 K/min, 250 K to 400 K) is opened through the dialog and fitted with one
# first-order peak; the saved result must give those parameters back; the peak
# is carried over and calculated, and the calculated listing must peak where
# the file does. Then the same trap's curves at 1 and 5 K/min are added, their
# rates typed into the list, and the three are fitted together: the saved
# result must give E and V back; the heating-rate method's window is opened.
# Screenshots of each step go to SHOTS (PNG).
#   FitUnderX.sh path/to/tscsim path/to/tscsim-cli SHOTS
set -euo pipefail
tscsim=$1
cli=$2
shots=$3
mkdir -p "$shots"

source "$(dirname "$0")/x_session.sh"
start_x_server 1280x1024 300
start_tscsim "$tscsim" 280

# click X Y, in the window's client coordinates. The pointer comes to rest
# first: right after a dialog closes, a press that arrives with the pointer's
# move is lost.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
shot() { import -window "$window" "$shots/$1.png"; }
# The page's controls: the page starts at (226, 33) in the window.
fit_tab() { click 452 21; }
open_button() { click 294 53; }
add_button() { click 390 53; }
first_curve() { click 285 103; }  # the file's cell of the list's first row
heating_rate_button() { click 648 132; }
fit_button() { click 282 291; }
carry_over_button() { click 306 471; }
save_button() { click 557 471; }
chart_button() { click 647 471; }
calculate() { click 93 428; }   # 「計算開始」
save_listing() { click 96 476; }  # 「ファイルに保存」

# Types PATH into the dialog titled TITLE once it has the keyboard, and presses Return.
answer_dialog() {
    local dialog
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || true
    [ -n "$dialog" ] || fail "the dialog $1 did not appear"
    await has_focus "$dialog" || fail "the dialog $1 did not get the keyboard"
    xdotool type --delay 20 "$2"
    xdotool key Return
    await dialog_gone "$1" || fail "the dialog $1 stayed"
    # Without a window manager the window takes the first press after a
    # dialog as its activation only: it goes to an empty spot.
    click 20 500
}
dialog_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null; }
dialog_gone() { ! dialog_shown "$1"; }

# The header states the heating rate, as an instrument's file does: the page
# takes B from it.
{ echo '# Heating rate 2 K/min'; "$cli" --start 250 --end 400 --format csv; } >"$work/peak.csv"
printf 'T,I\nwarm,cold\n' >"$work/words.csv"

fit_tab
shot fit-page-empty

# A file that is no curve: the box, and the page stays empty.
open_button
answer_dialog '測定データを開く' "$work/words.csv"
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^tscsim$' | head -n1) || true
[ -n "$box" ] || fail "no error box for a file that is no curve"
sleep 0.3
import -window "$box" "$shots/bad-file-box.png"
await dismiss_error_box || fail "the error box stayed"

open_button
answer_dialog '測定データを開く' "$work/peak.csv"
fit_button
# 「結果を保存…」 answers only once there is a result.
save_when_done() {
    save_button
    sleep 1
    dialog_shown 'フィット結果を保存'
}
await save_when_done || fail "no result to save: $(cat "$work/app.log")"
answer_dialog 'フィット結果を保存' "$work/fit.json"
await test -s "$work/fit.json" || fail "the result was not saved"
shot fit-result

python3 - "$work/fit.json" <<'PY' || fail "the fit did not give the curve's parameters back"
import json, sys
peaks = json.load(open(sys.argv[1]))["peaks"]
assert len(peaks) == 1, peaks
p = peaks[0]
# The file is the exact model's curve with a trapezoid integral of 100
# intervals; the fit's model integrates exactly, hence the small tolerances.
assert abs(p["E_eV"] - 0.8) < 0.005, p
assert abs(p["V_per_s"] / 1e8 - 1) < 0.15, p
assert abs(p["N_per_cm2"] / 1e13 - 1) < 0.02, p
PY

chart_button
chart=$(timeout 30 xdotool search --sync --onlyvisible --name '^フィットのグラフ$' | head -n1) || true
[ -n "$chart" ] || fail "the chart window did not appear"
sleep 0.5
import -window "$chart" "$shots/fit-chart-window.png"
xdotool windowsize "$chart" 1000 750
sleep 0.5
import -window "$chart" "$shots/fit-chart-window-large.png"
# Without a window manager the chart window would stay over the main window.
xdotool windowunmap --sync "$chart"
click 20 500

carry_over_button
calculate
shot carried-over
save_listing
answer_dialog '名前を付けて保存' "$work/listing.txt"
await test -s "$work/listing.txt" || fail "the listing was not saved"

python3 - "$work/peak.csv" "$work/listing.txt" <<'PY' || fail "the carried-over peak is not the file's"
import sys
rows = [l.split(",") for l in open(sys.argv[1]).read().split("\n")[2:] if l]  # below the rate and the names
measured = [(float(t), float(i)) for t, i in rows]
lines = [l.split() for l in open(sys.argv[2], encoding="utf-8").read().split("\n")[2:] if l]
listed = [(float(l[0]), float(l[2])) for l in lines]
assert listed[0][0] == 250 and listed[-1][0] == 400, (listed[0], listed[-1])
tm_file, im_file = max(measured, key=lambda p: p[1])
tm_run, im_run = max(listed, key=lambda p: p[1])
assert abs(tm_file - tm_run) <= 1, (tm_file, tm_run)
assert abs(im_run / im_file - 1) < 0.02, (im_file, im_run)
PY
# Several heating rates: the curves at 1 and 5 K/min join the one at 2.
"$cli" --start 250 --end 400 --heating-rate 1 --format csv >"$work/slow.csv"
"$cli" --start 250 --end 400 --heating-rate 5 --format csv >"$work/fast.csv"
fit_tab
add_button
answer_dialog '測定データを開く' "$work/slow.csv"
add_button
answer_dialog '測定データを開く' "$work/fast.csv"
# The rates are typed into the list: from the first row's file, two cells to
# the right is its B; the rows below are the added curves.
first_curve
xdotool key Right Right Down
xdotool type --delay 50 1
xdotool key Return Down
xdotool type --delay 50 5
xdotool key Return
sleep 0.3
shot fit-page-curves
fit_button
await save_when_done || fail "no result of the curves fitted together: $(cat "$work/app.log")"
answer_dialog 'フィット結果を保存' "$work/together.json"
await test -s "$work/together.json" || fail "the fit of the curves was not saved"
shot fit-page-together

python3 - "$work/together.json" <<'PY' || fail "the curves fitted together did not give the trap back"
import json, sys
result = json.load(open(sys.argv[1]))
assert [c["heating_rate_K_per_min"] for c in result["curves"]] == [2, 1, 5], result["curves"]
p = result["peaks"]
assert len(p) == 1, p
assert abs(p[0]["E_eV"] / 0.8 - 1) < 0.005, p
assert 1 / 1.3 < p[0]["V_per_s"] / 1e8 < 1.3, p
PY

heating_rate_button
rates=$(timeout 30 xdotool search --sync --onlyvisible --name '^昇温速度法$' | head -n1) || true
[ -n "$rates" ] || fail "the heating-rate method's window did not appear"
sleep 0.5
import -window "$rates" "$shots/heating-rate-window.png"
xdotool windowunmap --sync "$rates"
# The chart window, put away above, is still shown as far as the program knows.
xdotool windowmap --sync "$chart"
sleep 0.5
import -window "$chart" "$shots/fit-chart-together.png"

kill -0 "$app_pid" || fail "tscsim ended early"
echo "PASS"
