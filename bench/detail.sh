#!/usr/bin/env bash
# The detail window at full capacity under a real X server (Xvfb), beside the bare-window
# start-up of startup.sh, in the same run and interleaved: each round starts bench_bare_window
# once (process start until its window is mapped) and runs bench_detail once (Search pressed
# with a text matching all 40,000 model names until the detail window is painted, then the
# Vemra list's drop-down of 10,000 entries until it is painted).
#
#   bench/detail.sh [BUILD_DIR] [ROUNDS]        defaults: build, 15
#
# Needs Xvfb and xdotool (scripts/setup.sh). Prints the median and spread of each, and the
# ratios of the medians to the bare window's start-up.
set -euo pipefail

build=${1:-build}
rounds=${2:-15}
bare=$build/bench/bench_bare_window
detail=$build/bench/bench_detail
for f in "$bare" "$detail"; do
    [ -x "$f" ] || { echo "missing $f: build it first (cmake --build $build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "needs Xvfb and xdotool" >&2; exit 1; }

xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    true
}
trap cleanup EXIT

display=
for n in $(seq 121 150); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

now_us() { echo $(($(date +%s%N) / 1000)); }

# Microseconds from starting the bare window until it is mapped; then ends the process.
time_bare() {
    local start end pid
    start=$(now_us)
    "$bare" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Bare window$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "$bare ended before showing a window" >&2; exit 1; }
    done
    end=$(now_us)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $((end - start))
}

# "search-ms drop-down-ms" of one bench_detail run, in microseconds.
time_detail() {
    "$detail" --runs 1 2>/dev/null | awk '
        $1 == "search-to-detail" { s = $3 }
        $1 == "brand-drop-down" { d = $3 }
        END { printf "%d %d\n", s * 1000, d * 1000 }'
}

time_bare >/dev/null # warm-up, not counted: cold file caches
time_detail >/dev/null

declare -a t_bare t_search t_drop
for _ in $(seq "$rounds"); do
    t_bare+=("$(time_bare)")
    read -r s d <<<"$(time_detail)"
    t_search+=("$s")
    t_drop+=("$d")
done

stats() { # median min max in ms
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f %.1f %.1f", m / 1000, v[1] / 1000, v[NR] / 1000 }'
}
read -r m_bare lo_bare hi_bare <<<"$(stats "${t_bare[@]}")"
read -r m_s lo_s hi_s <<<"$(stats "${t_search[@]}")"
read -r m_d lo_d hi_d <<<"$(stats "${t_drop[@]}")"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "full capacity, 40,000 entries in the four brand lists; $rounds rounds, median (min-max) in ms:"
printf '  %-34s %7s  (%s-%s)\n' "bare window start-up" "$m_bare" "$lo_bare" "$hi_bare"
printf '  %-34s %7s  (%s-%s)  %sx bare\n' "Search to detail window shown" "$m_s" "$lo_s" "$hi_s" \
    "$(ratio "$m_s" "$m_bare")"
printf '  %-34s %7s  (%s-%s)  %sx bare\n' "brand list drop-down opened" "$m_d" "$lo_d" "$hi_d" \
    "$(ratio "$m_d" "$m_bare")"
