#!/usr/bin/env bash
# Start-up of the real program under a real X server (Xvfb), from process start until its main
# window is mapped (which happens only once the data file has been read and the lists filled),
# beside bench_bare_window, a bare Qt window of the same size with the same kinds of controls,
# in the same run and interleaved. Two databases: full capacity (10,000 models, 100,000
# supplies and 100,000 accessories lines) and a typical one (1,000 models, 5,000 supplies and
# 5,000 accessories lines). The program is copied beside each generated jorvdb_E.dat, since it
# reads the data file from its own directory and takes nothing else.
#
#   bench/startup.sh [BUILD_DIR] [ROUNDS]        defaults: build, 15
#
# Needs Xvfb and xdotool (scripts/setup.sh). Prints the median and spread of each, and the
# ratios of the medians to the bare window's.
set -euo pipefail

build=${1:-build}
rounds=${2:-15}
program=$build/src/app/tessaline
bare=$build/bench/bench_bare_window
generate=$build/bench/tessaline_generate
for f in "$program" "$bare" "$generate"; do
    [ -x "$f" ] || { echo "missing $f: build it first (cmake --build $build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
    { echo "needs Xvfb and xdotool" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
display=
for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done

mkdir -p "$work/full" "$work/typical"
"$generate" --out "$work/full/jorvdb_E.dat" >/dev/null
"$generate" --models 1000 --supplies 5000 --accessories 5000 \
    --out "$work/typical/jorvdb_E.dat" >/dev/null
cp "$program" "$work/full/tessaline"
cp "$program" "$work/typical/tessaline"

now_us() { echo $(($(date +%s%N) / 1000)); }

# Microseconds from starting $1 until a visible window titled $2 exists; then ends the process.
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

# One warm-up each, not counted: the first start of a process pays for cold file caches.
time_start "$bare" "Bare window" >/dev/null
time_start "$work/full/tessaline" Tessaline >/dev/null
time_start "$work/typical/tessaline" Tessaline >/dev/null

declare -a t_bare t_full t_typical
for _ in $(seq "$rounds"); do
    t_bare+=("$(time_start "$bare" "Bare window")")
    t_full+=("$(time_start "$work/full/tessaline" Tessaline)")
    t_typical+=("$(time_start "$work/typical/tessaline" Tessaline)")
done

stats() { # median min max in ms
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f %.1f %.1f", m / 1000, v[1] / 1000, v[NR] / 1000 }'
}
read -r m_bare lo_bare hi_bare <<<"$(stats "${t_bare[@]}")"
read -r m_full lo_full hi_full <<<"$(stats "${t_full[@]}")"
read -r m_typ lo_typ hi_typ <<<"$(stats "${t_typical[@]}")"

echo "start-up to the main window shown, $rounds rounds, median (min-max) in ms:"
printf '  %-28s %7s  (%s-%s)\n' "bare window" "$m_bare" "$lo_bare" "$hi_bare"
printf '  %-28s %7s  (%s-%s)  %.2fx bare\n' "tessaline, full capacity" "$m_full" "$lo_full" \
    "$hi_full" "$(awk -v a="$m_full" -v b="$m_bare" 'BEGIN { print a / b }')"
printf '  %-28s %7s  (%s-%s)  %.2fx bare\n' "tessaline, typical" "$m_typ" "$lo_typ" "$hi_typ" \
    "$(awk -v a="$m_typ" -v b="$m_bare" 'BEGIN { print a / b }')"
