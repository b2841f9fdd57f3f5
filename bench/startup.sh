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
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 90 120

mkdir -p "$work/full" "$work/typical"
"$generate" --out "$work/full/jorvdb_E.dat" >/dev/null
"$generate" --models 1000 --supplies 5000 --accessories 5000 \
    --out "$work/typical/jorvdb_E.dat" >/dev/null
cp "$program" "$work/full/tessaline"
cp "$program" "$work/typical/tessaline"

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

read -r m_bare lo_bare hi_bare <<<"$(stats "${t_bare[@]}")"
read -r m_full lo_full hi_full <<<"$(stats "${t_full[@]}")"
read -r m_typ lo_typ hi_typ <<<"$(stats "${t_typical[@]}")"

echo "start-up to the main window shown, $rounds rounds, median (min-max) in ms:"
printf '  %-28s %7s  (%s-%s)\n' "bare window" "$m_bare" "$lo_bare" "$hi_bare"
printf '  %-28s %7s  (%s-%s)  %sx bare\n' "tessaline, full capacity" "$m_full" "$lo_full" \
    "$hi_full" "$(ratio "$m_full" "$m_bare")"
printf '  %-28s %7s  (%s-%s)  %sx bare\n' "tessaline, typical" "$m_typ" "$lo_typ" "$hi_typ" \
    "$(ratio "$m_typ" "$m_bare")"
