#!/usr/bin/env bash
# Memory kept per window cycle: the detail window opened by a search and closed by Back, beside
# a bare window of the same controls opened and closed as often, on the platform the environment
# gives (offscreen unless QT_QPA_PLATFORM says otherwise; under Xvfb set QT_QPA_PLATFORM=xcb).
# Each runs with Qt's pixmap cache as it is (it fills up to its 10 MiB limit first) and with the
# cache kept empty, which shows what else is kept.
#
#   bench/cycles.sh [--build DIR] [--cycles N] [--warm-up N]
set -euo pipefail
build=build
cycles=3000
warm_up=300
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --cycles) cycles=$2; shift 2 ;;
    --warm-up) warm_up=$2; shift 2 ;;
    *) echo "bench/cycles.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
cd "$(dirname "$0")/.."
bench="$build/bench/bench_cycles"
[ -x "$bench" ] || { echo "build $bench first (TESSALINE_BUILD_BENCH)" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sample" "$work/full"
cp samples/jorvdb_E.dat "$work/sample/"
"$build/bench/tessaline_generate" --out "$work/full/jorvdb_E.dat" >/dev/null

echo "platform $QT_QPA_PLATFORM, $cycles cycles after $warm_up"
for cache in default 0; do
    option=()
    [ "$cache" = default ] || option=(--pixmap-cache "$cache")
    echo "-- pixmap cache: $cache"
    "$bench" bare --cycles "$cycles" --warm-up "$warm_up" "${option[@]}" 2>/dev/null
    "$bench" program "$work/sample" --cycles "$cycles" --warm-up "$warm_up" "${option[@]}" 2>/dev/null
    # About 10,000 matches a search on the full-capacity file: a tenth of the cycles.
    "$bench" program "$work/full" --search K --cycles $((cycles / 10)) --warm-up $((warm_up / 10)) \
        "${option[@]}" 2>/dev/null
done
