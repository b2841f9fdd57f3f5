# A virtual X display and a session bus of their own, for the scripts and tests that start the
# real program. Sourced, it defines:
#   start_virtual_display DIR [SCREEN]
#       starts Xvfb (SCREEN defaults to 1024x768x24) on a display number that it picks itself
#       (-displayfd), so that several can run at once; the number goes to DIR/display and Xvfb's
#       own messages to DIR/xvfb.log; returns once a client can connect. Sets xvfb_pid and
#       exports DISPLAY. Returns 1, saying why, when Xvfb is missing or no server takes a
#       connection within 10 seconds. stop_virtual_display ends it.
#   stop_virtual_display
#       ends the display started here, if one runs, and waits until it has gone; never fails, so
#       that an exit trap goes on to the rest of its clean-up under set -e.
#   in_session_bus COMMAND [ARGS...]
#       runs the command in a D-Bus session of its own (dbus-run-session), whose bus starts the
#       accessibility bus and its registry on demand and ends with the command; returns the
#       command's status, or 1, saying why, when dbus-run-session is missing.
start_virtual_display() {
    local dir=$1 screen=${2:-1024x768x24} _
    if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
        echo "Xvfb or xdotool is missing (scripts/setup.sh installs them)" >&2
        return 1
    fi
    # -noreset: a server that resets whenever its last client leaves refuses the next one for a
    # moment, as when a helper of the desktop disconnects just before the program connects.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$dir/display" ]; then
        cat "$dir/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$dir/display")"
    # Xvfb names its display a moment before every client can connect: a program started at
    # once failed now and then to open it. Wait until a client's connection is taken.
    for _ in $(seq 200); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "Xvfb took no connection on $DISPLAY" >&2
    return 1
}

stop_virtual_display() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        # The server's own status is no failure of the caller's.
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}

in_session_bus() {
    if ! command -v dbus-run-session >/dev/null; then
        echo "dbus-run-session is missing (scripts/setup.sh installs it)" >&2
        return 1
    fi
    dbus-run-session -- "$@"
}
