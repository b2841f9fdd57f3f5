#!/usr/bin/env bash
# The built program under a process limit, as an unprivileged user on its own Xvfb, over a
# full-capacity file: with room for Qt's own threads and no more it still opens its window (the
# file work then runs on the main thread); with no room for Qt's threads it ends at once and
# says why, where Qt alone would wait for ever. Skipped (77) where no user can be switched to.
#
#   program_without_threads.sh PROGRAM GENERATOR
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
generator=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null || ! command -v prlimit >/dev/null; then
    echo "SKIP: switching to an unprivileged user takes root, setpriv and prlimit"
    exit 77
fi

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" || fail "no display"

cp "$program" "$work/tessaline"
"$generator" --out "$work/jorvdb_E.dat" >/dev/null
chmod -R a+rX "$work"

# Runs the program as nobody under `limit` processes for a moment; prints "window" when its
# window came, "ended <status>" when it ended, "waiting" otherwise.
run() {
    local limit=$1 pid outcome=waiting
    (cd "$work" && exec setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i DISPLAY="$DISPLAY" HOME="$work" prlimit --nproc="$limit" ./tessaline \
        >"$work/output" 2>&1) &
    pid=$!
    for _ in $(seq 40); do
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            echo "ended $status"
            return
        fi
        if xdotool search --onlyvisible --name '^Tessaline$' >/dev/null 2>&1; then
            outcome=window
            break
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The user's processes count against the limit: none may be left for the next run.
    for _ in $(seq 50); do
        pgrep -u 65534 >/dev/null || break
        sleep 0.1
    done
    echo "$outcome"
}

# Three: the main thread and Qt's two (the display's events, the session bus).
outcome=$(run 3)
[ "$outcome" = window ] || fail "with room for Qt's threads alone: $outcome; it said: $(cat "$work/output")"
echo "room for Qt's threads only: the window opened"

outcome=$(run 2)
[ "$outcome" = "ended 1" ] || fail "with no room for Qt's threads: $outcome"
grep -q "^Tessaline cannot open its windows: the system gives no thread" "$work/output" ||
    fail "with no room for Qt's threads it said: $(cat "$work/output")"
echo "no room for Qt's threads: ended at once with a word"
