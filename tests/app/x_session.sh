# Sourced by the tests that drive the real tscsim on a private X server with
# real input events. Gives a scratch folder $work removed on exit, fail, await,
# has_focus, dismiss_error_box, start_x_server and start_tscsim; kills what it
# started when the test ends.

work=$(mktemp -d)
xvfb_pid=
app_pid=
window=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 30 s for a command to succeed.
await() {
    local i
    for i in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# Presses Return in the application's error box until it is gone (the first
# press may come before the box has the keyboard); for `await`.
dismiss_error_box() {
    local box
    box=$(xdotool search --onlyvisible --name '^tscsim$' | head -n1)
    [ -z "$box" ] && return 0
    has_focus "$box" && xdotool key Return
    return 1
}

# start_x_server WIDTHxHEIGHT SECONDS: an X server that lives at most SECONDS.
# It picks a free display number itself and writes it to fd 3.
start_x_server() {
    timeout "$2" Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$work/runtime"
}

# start_tscsim TSCSIM SECONDS [ARGUMENT...]: starts the program with the
# arguments and sets $window to its window.
start_tscsim() {
    timeout "$2" "$1" "${@:3}" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
    [ -n "$window" ] || fail "the window did not appear: $(cat "$work/app.log")"
}
