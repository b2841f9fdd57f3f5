#!/usr/bin/env bash
# Builds what the benchmarks need (Release, into build-bench/ unless told otherwise) and runs
# them all, in every locale asked for: the start-up and the detail window timed as whole
# processes against the bare window (startup.sh, detail.sh), and the sorting benchmark
# (bench_sort). Everything printed also goes to BUILD_DIR/bench-results.txt.
#
#   bench/run-all.sh [--build DIR] [--pairs N] [--locales "C.UTF-8 en_US.UTF-8 de_DE.UTF-8"]
#                    [--baseline REV]
#
# Defaults: build-bench, 30 pairs, the three locales. Installs what the machine lacks first
# (scripts/setup.sh). --baseline REV builds the program of commit REV (from `git archive`, into
# DIR-baseline/) and runs it in every round of the start-up and detail timings beside this one.
set -euo pipefail
bash "$(dirname "$0")/../scripts/setup.sh"
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"
cd "$(dirname "$0")/.."

build=build-bench
baseline_rev=
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$2; args+=("$1" "$2"); shift 2 ;;
    --baseline) baseline_rev=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALINE_BUILD_UI=ON \
    -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 6 --target tessaline bench_bare_window tessaline_probe \
    tessaline_generate bench_sort

if [ -n "$baseline_rev" ]; then
    base_dir=$build-baseline
    rm -rf "$base_dir/source"
    mkdir -p "$base_dir/source"
    git archive "$baseline_rev" | tar -x -C "$base_dir/source"
    cmake -S "$base_dir/source" -B "$base_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DTESSALINE_BUILD_UI=ON -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=OFF >/dev/null
    cmake --build "$base_dir" -j 6 --target tessaline
    args+=(--baseline "$base_dir")
fi

parse_options "${args[@]}"
make_locales

{
    echo "Tessaline benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')${baseline_rev:+, beside $(git rev-parse --short "$baseline_rev")}"
    echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(machine_load)"
    bench/startup.sh "${args[@]}"
    bench/detail.sh "${args[@]}"

    sortfile=$(mktemp)
    trap 'rm -f "$sortfile"' EXIT
    "$generate" --prefix M --out "$sortfile"
    for loc in $locales; do
        echo "== bench_sort, $loc; $(machine_load)"
        out=$(LOCPATH="$build/locale" LANG="$loc" LC_ALL="$loc" "$build/bench/bench_sort" \
            "$sortfile" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
            --benchmark_report_aggregates_only=true 2>&1)
        grep -E '^(locale|collates):' <<<"$out"
        grep -E '^BM_.*_(median|cv) ' <<<"$out" | sort
    done
    echo "done: $(machine_load)"
} 2>&1 | grep --line-buffered -v 'Failed to set fd limit' | tee "$build/bench-results.txt"
