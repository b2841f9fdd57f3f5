#!/usr/bin/env bash
# Retakes the screenshots in docs/: the real program on the sample database under a virtual X
# server, driven with xdotool by clicks at the controls' client positions and by keys.
#   main.png, detail.png, lifecycle.png          external edition (the build's default)
#   main-notice.png, *-internal.png              internal edition, every control on screen
#   *-2x.png                                     external edition at QT_SCALE_FACTOR 2
#   *-dark.png                                   external edition under a dark system palette
# The same windows at 1.5 go to <build>/screenshots-1.5/, to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb.sh
repo=$PWD
build=${1:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tessaline

work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work" 1280x1024x24

# A dark system palette as a KDE session hands it to Qt's platform theme (Breeze Dark).
mkdir -p "$work/dark"
cat >"$work/dark/kdeglobals" <<'COLOURS'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=35,38,41
BackgroundAlternate=49,54,59
ForegroundNormal=252,252,252
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
COLOURS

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
# Clicks at a client position given in device-independent pixels.
click() {
    xdotool mousemove --window "$1" "$(awk -v s="$scale" -v v="$2" 'BEGIN { print int(v * s) }')" \
        "$(awk -v s="$scale" -v v="$3" 'BEGIN { print int(v * s) }')" click 1
    sleep 0.3
}
shot() { sleep 0.5; import -window "$1" "$2"; echo "$2"; }

# run EDITION SCALE PALETTE OUT SUFFIX: one look-up, screenshots of the three windows.
run() {
    local edition=$1 palette=$3 out=$4 suffix=$5
    scale=$2
    local dir="$work/program-$edition-$scale-$palette"
    mkdir -p "$dir"
    cp "$build/src/app/tessaline" "$dir/"
    cp "samples/jorvdb_$edition.dat" "$dir/"
    local env=(QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale")
    if [ "$palette" = dark ]; then
        env+=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
            XDG_CONFIG_HOME="$work/dark")
    fi
    env "${env[@]}" "$dir/tessaline" &
    program_pid=$!

    if [ "$edition" = I ]; then
        # The internal edition greets with a notice over its still empty main window.
        local notice
        notice=$(window Notice)
        sleep 0.5
        if [ "$suffix" = -internal ]; then
            import -window root -crop 340x340+0+0 "$out/main-notice.png"
            echo "$out/main-notice.png"
        fi
        xdotool windowfocus --sync "$notice"
        xdotool key Return
        sleep 0.5
    fi

    local main detail avail
    main=$(window Tessaline)
    shot "$main" "$out/main$suffix.png"
    click "$main" 120 173          # txtModelSearch
    xdotool type --delay 50 "V-21"
    click "$main" 237 173          # cmdModelSearch: one match, the record is shown at once
    sleep 0.5
    detail=$(xdotool search --onlyvisible --name '^Tessaline$' | grep -v "^$main\$" | tail -1)
    click "$detail" 140 220        # cboAux opens
    xdotool key Down Return        # "Vemra Supplies"
    shot "$detail" "$out/detail$suffix.png"
    click "$detail" 167 323        # cmdPFSA
    avail=$(window "Parts and Support Availability")
    shot "$avail" "$out/lifecycle$suffix.png"

    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

run E 1 light "$repo/docs" ""
run I 1 light "$repo/docs" -internal
run E 2 light "$repo/docs" -2x
run E 1 dark "$repo/docs" -dark
mkdir -p "$build/screenshots-1.5"
run E 1.5 light "$build/screenshots-1.5" ""
