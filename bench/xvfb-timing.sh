# Shared by the whole-process timing scripts of bench/; sourced, not run.
# start_xvfb FIRST LAST   starts Xvfb on the first free display in FIRST..LAST and exports it
# stop_xvfb               ends it (call from the script's EXIT trap)
# time_start EXE TITLE    microseconds from starting EXE until a visible window TITLE exists
# stats VALUES...         "median min max" of microsecond values, in ms
# ratio A B               A / B with two decimals

command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "needs Xvfb and xdotool" >&2; exit 1; }

xvfb_pid=

start_xvfb() {
    local display= n
    for n in $(seq "$1" "$2"); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
    done
    [ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
}

stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    true
}

now_us() { echo $(($(date +%s%N) / 1000)); }

# Polls from outside (about 2 ms a poll; xdotool's --sync polls only every half second), then
# ends the process.
time_start() {
    local exe=$1 title=$2 start end pid
    start=$(now_us)
    "$exe" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "$exe ended before showing a window" >&2; exit 1; }
    done
    end=$(now_us)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $((end - start))
}

stats() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f %.1f %.1f", m / 1000, v[1] / 1000, v[NR] / 1000 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
