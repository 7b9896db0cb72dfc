#!/usr/bin/env bash
# The real tscsim started as the desktop starts it for a file (Exec=tscsim %F):
#   --help and --version answer without any display; an unknown option is a
#   usage error (exit 2) and no window;
#   a file that is no curve, after a Qt option (-style) that Qt must take away:
#   the window opens, the error box says why, and the window goes on;
#   a curve of tscsim-cli's making: it is on the page フィット, ready to fit,
#   and the fit's result can be saved.
#   OpenFileUnderX.sh path/to/tscsim path/to/tscsim-cli
set -euo pipefail
tscsim=$1
cli=$2

source "$(dirname "$0")/x_session.sh"

(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$tscsim" --help) >"$work/help.txt" ||
    fail "--help failed"
grep -q '^Usage: tscsim \[OPTION\]... \[FILE\]...$' "$work/help.txt" || fail "no usage: $(cat "$work/help.txt")"
[ "$(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; "$tscsim" --version)" = "tscsim 1.0" ] ||
    fail "--version"

start_x_server 1280x1024 200
status=0
timeout 30 "$tscsim" --frobnicate 2>"$work/usage.txt" || status=$?
[ "$status" = 2 ] || fail "an unknown option gave exit status $status"
grep -q "^tscsim: unknown option '--frobnicate'$" "$work/usage.txt" ||
    fail "no usage error: $(cat "$work/usage.txt")"

# The header states the heating rate, as an instrument's file does: the page
# takes B from it.
{ echo '# Heating rate 2 K/min'; "$cli" --start 250 --end 400 --format csv; } >"$work/peak.csv"
printf 'T,I\nwarm,cold\n' >"$work/words.csv"

# A file that is no curve: the window, then the box over it.
start_tscsim "$tscsim" 100 -style Fusion "$work/words.csv"
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^tscsim$' | head -n1) || true
[ -n "$box" ] || fail "no error box for a file that is no curve: $(cat "$work/app.log")"
await dismiss_error_box || fail "the error box stayed"
sleep 0.5
kill -0 "$app_pid" || fail "tscsim ended after the error box"
xdotool search --onlyvisible --name '^Form1$' >/dev/null || fail "the window went away"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# A curve: no box, and the page's buttons work on it.
start_tscsim "$tscsim" 100 "$work/peak.csv"
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.2
    xdotool click 1
}
sleep 1
! xdotool search --onlyvisible --name '^tscsim$' >/dev/null ||
    fail "an error box for a good curve: $(cat "$work/app.log")"
click 20 500   # an empty spot: the first press may only activate the window
click 282 291  # 「フィット開始」, enabled only with a curve
# 「結果を保存…」 opens its dialog only once there is a result.
save_dialog_shown() {
    click 557 471
    sleep 1
    xdotool search --onlyvisible --name '^フィット結果を保存$' >/dev/null
}
shown=
for _ in $(seq 20); do
    save_dialog_shown && shown=yes && break
done
[ -n "$shown" ] || fail "the curve was not there to fit: $(cat "$work/app.log")"
kill -0 "$app_pid" || fail "tscsim ended early"
echo "PASS"
