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
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
trap stop_xvfb EXIT

start_xvfb 121 150

# "search-ms drop-down-ms" of one bench_detail run, in microseconds.
time_detail() {
    "$detail" --runs 1 2>/dev/null | awk '
        $1 == "search-to-detail" { s = $3 }
        $1 == "brand-drop-down" { d = $3 }
        END { printf "%d %d\n", s * 1000, d * 1000 }'
}

time_start "$bare" "Bare window" >/dev/null # warm-up, not counted: cold file caches
time_detail >/dev/null

declare -a t_bare t_search t_drop
for _ in $(seq "$rounds"); do
    t_bare+=("$(time_start "$bare" "Bare window")")
    read -r s d <<<"$(time_detail)"
    t_search+=("$s")
    t_drop+=("$d")
done

read -r m_bare lo_bare hi_bare <<<"$(stats "${t_bare[@]}")"
read -r m_s lo_s hi_s <<<"$(stats "${t_search[@]}")"
read -r m_d lo_d hi_d <<<"$(stats "${t_drop[@]}")"

echo "full capacity, 40,000 entries in the four brand lists; $rounds rounds, median (min-max) in ms:"
printf '  %-34s %7s  (%s-%s)\n' "bare window start-up" "$m_bare" "$lo_bare" "$hi_bare"
printf '  %-34s %7s  (%s-%s)  %sx bare\n' "Search to detail window shown" "$m_s" "$lo_s" "$hi_s" \
    "$(ratio "$m_s" "$m_bare")"
printf '  %-34s %7s  (%s-%s)  %sx bare\n' "brand list drop-down opened" "$m_d" "$lo_d" "$hi_d" \
    "$(ratio "$m_d" "$m_bare")"
