#!/usr/bin/env bash
# Starts the real tscsim on a private X server and drives it with real mouse and
# keyboard events: calculate with the default texts, save through the dialog by
# typing a path, then a value that is no number, the error box, and a second run.
# The saved files must equal what tscsim-cli writes for the same runs.
#   EndToEndTest.sh path/to/tscsim path/to/tscsim-cli
set -euo pipefail
tscsim=$1
cli=$2

source "$(dirname "$0")/x_session.sh"
start_x_server 1280x1024 300
start_tscsim "$tscsim" 240

click() {  # click X Y, in the window's client coordinates
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
calculate() { click 93 428; }                       # 「計算開始」 at (56, 416), 75×25
save_as() {                                         # 「ファイルに保存」 at (48, 464), 97×25
    click 96 476
    local dialog
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '名前を付けて保存' | head -n1)
    [ -n "$dialog" ] || fail "the save dialog did not appear"
    # Typing before the dialog has the keyboard would lose the keys.
    await has_focus "$dialog" || fail "the save dialog did not get the keyboard"
    xdotool type --delay 20 "$1"
    xdotool key Return
    await test -s "$1" || fail "nothing was saved to $1: $(cat "$work/app.log")"
}
set_field1() {                                      # Edit1 at (48, 24), 121×20
    click 108 34
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
}

"$cli" >"$work/expected1.txt"
"$cli" | tail -n +3 >"$work/run.txt"
cat "$work/expected1.txt" "$work/run.txt" >"$work/expected2.txt"

calculate
save_as "$work/first.txt"
cmp "$work/expected1.txt" "$work/first.txt" || fail "the first save differs from tscsim-cli"

# A value that is no number: the error box carries the application's title.
set_field1 abc
calculate
timeout 30 xdotool search --sync --onlyvisible --name '^tscsim$' >/dev/null ||
    fail "no error box titled tscsim"
await dismiss_error_box || fail "the error box stayed"

set_field1 1
calculate
save_as "$work/second.txt"
cmp "$work/expected2.txt" "$work/second.txt" || fail "the second save differs from tscsim-cli"
kill -0 "$app_pid" || fail "tscsim ended early"
echo "PASS"
