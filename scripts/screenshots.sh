#!/usr/bin/env bash
# Retakes the screenshots in docs/ of the three windows and of the internal edition's notice:
# the real program on the sample database (internal edition, so that every control is on
# screen) under a virtual X server, driven with xdotool by clicks at the controls' client
# positions and by keys.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tessaline

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads the data file lying beside it.
cp "$build/src/app/tessaline" "$work/"
cp samples/jorvdb_I.dat "$work/"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

QT_QPA_PLATFORM=xcb "$work/tessaline" &
program_pid=$!

# Waits for a visible window with exactly this title and prints its id.
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then echo "$id"; return; fi
        sleep 0.1
    done
    echo "no window titled '$1'" >&2
    exit 1
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
shot() { sleep 0.5; import -window "$1" "$repo/docs/$2"; echo "docs/$2"; }

# The internal edition greets with a notice over its still empty main window; OK dismisses it.
notice=$(window Notice)
sleep 0.5
import -window root -crop 340x340+0+0 "$repo/docs/main-notice.png"
echo docs/main-notice.png
xdotool windowfocus --sync "$notice"
xdotool key Return
sleep 0.5

main=$(window Tessaline)
shot "$main" main.png
click "$main" 120 173          # txtModelSearch
xdotool type --delay 50 "V-21"

click "$main" 237 173          # cmdModelSearch: one match, the record is shown at once
sleep 0.5
detail=$(xdotool search --onlyvisible --name '^Tessaline$' | grep -v "^$main\$" | tail -1)
click "$detail" 140 220        # cboAux opens
xdotool key Down Return        # "Vemra Supplies"
shot "$detail" detail.png

click "$detail" 167 323        # cmdPFSA
avail=$(window "Parts and Support Availability")
shot "$avail" lifecycle.png
