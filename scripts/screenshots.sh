#!/usr/bin/env bash
# Retakes the screenshots in docs/: the real program on the sample database under a virtual X
# server, driven with xdotool by clicks at the controls' client positions and by keys.
#   main.png, detail.png, lifecycle.png          external edition (the build's default)
#   main-notice.png, *-internal.png              internal edition, every control on screen
#   *-2x.png                                     external edition at QT_SCALE_FACTOR 2
#   *-dark.png                                   external edition under a dark system palette
# The same windows at 1.5 go to <build>/screenshots-1.5/, to be looked at.
#   scripts/screenshots.sh [build]           retakes docs/*.png
#   scripts/screenshots.sh --check [build]   takes them into <build>/screenshots-check/ instead,
#       names each one that differs from docs/ with its count of differing pixels, and fails
#       when any differs; docs/ is left as it is.
# The same build gives the same pictures: every shot waits until the program is idle and the
# window's picture has stopped changing, with the pointer parked off the windows, and the
# program's clock stands on a fixed day (the internal edition shows the product's age).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb.sh
repo=$PWD
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
build=${1:-build}
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tessaline
if $check; then
    docs="$build/screenshots-check"
    rm -rf "$docs"
    mkdir -p "$docs"
else
    docs="$repo/docs"
fi

work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

# The program's wall clock, moved to noon of a fixed day in UTC: its monotonic clock, which its
# timers run on, is left alone.
cat >"$work/fixed_day.c" <<'CLOCK'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/time.h>
#include <time.h>

static const time_t fixed_day = FIXED_DAY;
static time_t offset(void)
{
    static int known;
    static time_t by;
    if (!known) {
        struct timespec now;
        int (*real)(clockid_t, struct timespec*) =
            (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
        real(CLOCK_REALTIME, &now);
        by = fixed_day - now.tv_sec;
        known = 1;
    }
    return by;
}
int clock_gettime(clockid_t clock, struct timespec* ts)
{
    int (*real)(clockid_t, struct timespec*) =
        (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
    int result = real(clock, ts);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        ts->tv_sec += offset();
    }
    return result;
}
int gettimeofday(struct timeval* tv, void* tz)
{
    struct timespec ts;
    int result = clock_gettime(CLOCK_REALTIME, &ts);
    if (result == 0 && tv != NULL) {
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = ts.tv_nsec / 1000;
    }
    (void)tz;
    return result;
}
time_t time(time_t* t)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    if (t != NULL) {
        *t = ts.tv_sec;
    }
    return ts.tv_sec;
}
CLOCK
gcc -shared -fPIC -O2 -DFIXED_DAY="$(date -u -d '2026-12-23 12:00:00' +%s)" \
    -o "$work/fixed_day.so" "$work/fixed_day.c" -ldl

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
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
        if [ -n "$id" ]; then echo "$id"; return; fi
        sleep 0.05
    done
    echo "no window titled '$1'" >&2
    exit 1
}
# The program's CPU ticks, or nothing while it is running or runnable rather than waiting.
ticks() {
    local stat
    stat=$(cat "/proc/$program_pid/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    read -r state _ _ _ _ _ _ _ _ _ _ utime stime _ <<<"$stat"
    [ "$state" = S ] && echo "$utime $stime"
}
# Returns once the program has waited for events through 0.1 s twice in a row without using the
# processor: a fixed sleep is too short on a busy machine.
idle() {
    local before after calm=0
    for _ in $(seq 300); do
        before=$(ticks)
        sleep 0.1
        after=$(ticks)
        if [ -n "$before" ] && [ "$before" = "$after" ]; then
            calm=$((calm + 1))
            [ $calm -ge 2 ] && return 0
        else
            calm=0
        fi
    done
    echo "the program did not come to rest" >&2
    exit 1
}
# How many of the program's windows are on screen.
visible() { { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; } | wc -l; }
# Leaves the pointer off every window, so that no control under it is drawn hovered.
park() { xdotool mousemove 1279 1023; }
# Clicks at a client position given in device-independent pixels.
click() {
    xdotool mousemove --window "$1" "$(awk -v s="$scale" -v v="$2" 'BEGIN { print int(v * s) }')" \
        "$(awk -v s="$scale" -v v="$3" 'BEGIN { print int(v * s) }')" click 1
    idle
}
# capture WINDOW FILE [IMPORT-OPTIONS...]: the window's picture (or the screen's, for root) once
# the program is idle and two pictures in a row are the same, Xvfb having drawn all it was sent.
capture() {
    local id=$1 file=$2
    shift 2
    park
    idle
    import -window "$id" "$@" "$work/before.png"
    for _ in $(seq 100); do
        sleep 0.1
        idle
        import -window "$id" "$@" "$file"
        if [ "$(compare -metric AE "$work/before.png" "$file" null: 2>&1 || true)" = 0 ]; then
            echo "$file"
            return
        fi
        mv "$file" "$work/before.png"
    done
    echo "the picture of $file did not settle" >&2
    exit 1
}
# start EDITION SCALE PALETTE: the program from a folder of its own beside the edition's sample.
start() {
    local edition=$1 palette=$3
    scale=$2
    local dir="$work/program-$edition-$scale-$palette"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$build/src/app/tessaline" "$dir/"
    cp "samples/jorvdb_$edition.dat" "$dir/"
    local env=(QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" TZ=UTC LD_PRELOAD="$work/fixed_day.so")
    if [ "$palette" = dark ]; then
        env+=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
            XDG_CONFIG_HOME="$work/dark")
    fi
    env "${env[@]}" "$dir/tessaline" &
    program_pid=$!
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# run EDITION SCALE PALETTE OUT SUFFIX: one look-up, screenshots of the three windows.
run() {
    local edition=$1 out=$4 suffix=$5
    start "$1" "$2" "$3"
    if [ "$edition" = I ]; then
        # The internal edition greets with a notice over its still empty main window.
        local notice
        notice=$(window Notice)
        idle
        xdotool windowfocus --sync "$notice"
        xdotool key Return
        idle
    fi

    local main detail avail shown
    main=$(window Tessaline)
    capture "$main" "$out/main$suffix.png"
    click "$main" 120 173          # txtModelSearch
    xdotool type --delay 50 "V-21"
    click "$main" 237 173          # cmdModelSearch: one match, the record is shown at once
    for _ in $(seq 200); do
        detail=$(xdotool search --onlyvisible --name '^Tessaline$' | grep -v "^$main\$" | tail -1 || true)
        [ -n "$detail" ] && break
        sleep 0.05
    done
    [ -n "$detail" ] || { echo "no detail window" >&2; exit 1; }
    shown=$(visible)
    click "$detail" 140 220        # cboAux opens
    # Keys sent before its list is up would go to the box itself.
    for _ in $(seq 200); do
        [ "$(visible)" -gt "$shown" ] && break
        sleep 0.05
    done
    [ "$(visible)" -gt "$shown" ] || { echo "the supplies box's list did not open" >&2; exit 1; }
    xdotool key Down Return        # "Vemra Supplies"
    capture "$detail" "$out/detail$suffix.png"
    click "$detail" 167 323        # cmdPFSA
    avail=$(window "Parts and Support Availability")
    capture "$avail" "$out/lifecycle$suffix.png"
    stop
}

# The notice opens in the middle of the screen, a box as wide as on a desktop's screen: on one
# as high as the main window, the picture holds that window and the notice over its right edge.
start_virtual_display "$work" 800x340x24
start I 1 light
notice=$(window Notice)
eval "$(xdotool getwindowgeometry --shell "$notice")"
capture root "$docs/main-notice.png" -crop "$((X + WIDTH))x340+0+0" +repage
stop
stop_virtual_display

start_virtual_display "$work" 1280x1024x24
run E 1 light "$docs" ""
run I 1 light "$docs" -internal
run E 2 light "$docs" -2x
run E 1 dark "$docs" -dark
if $check; then
    differ=0
    for shot in "$docs"/*.png; do
        name=$(basename "$shot")
        if [ ! -f "docs/$name" ]; then
            echo "$name: not in docs/"
            differ=1
            continue
        fi
        # A picture of another size is no match at all: compare says so on its error stream.
        pixels=$(compare -metric AE "docs/$name" "$shot" null: 2>&1 || true)
        echo "$name: $pixels differing pixels"
        [ "$pixels" = 0 ] || differ=1
    done
    if [ $differ -ne 0 ]; then
        echo "the screenshots differ from docs/ (new ones in $docs)" >&2
        exit 1
    fi
    echo "the screenshots are the same as docs/"
else
    mkdir -p "$build/screenshots-1.5"
    run E 1.5 light "$build/screenshots-1.5" ""
fi
