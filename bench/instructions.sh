#!/usr/bin/env bash
# The instructions of a start-up, counted: the bare window, and the program on the typical and
# the full-capacity file, each run once under Valgrind's callgrind until its main window has
# been painted and the event loop is idle (the probe ends the process there), under Xvfb with
# a session bus. Unlike times, the counts hardly move from run to run, so a change of a tenth of
# a millisecond of the windows' thread shows at once. They are not times (a cache miss or a
# system call counts as nothing): the timings of startup.sh stay the measure of the targets.
#
#   bench/instructions.sh [--build DIR] [--locales "L ..."] [--top N]
#
# Defaults: build-bench (made by bench/run-all.sh), en_US.UTF-8, the program's 25 functions
# with the most instructions. Prints, per locale, the windows' thread's instructions of each
# run (the bare window also with the typical file's rows, bench_bare_window --rows), the
# program's over the bare window's, and the program's own functions by their
# instructions, callees included (typical file). The count of all threads is given beside:
# it holds the file's thread and however far the sorting begun at the idle moment got. The callgrind files stay in
# DIR/callgrind/LOCALE/ for callgrind_annotate. Installs Valgrind when it is missing.
set -euo pipefail
bash "$(dirname "$0")/../scripts/setup.sh" profile
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"

top=25
locales_given=
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --top) top=$2; shift 2 ;;
    --locales) locales_given=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
parse_options "${args[@]}" --locales "${locales_given:-en_US.UTF-8}"
begin_runs

make_start_files

# One run under callgrind, a file per thread: NAME.PID-01 is the windows' thread.
counted() {
    local out=$1 loc=$2 exe=$3 title=$4
    shift 4
    rm -f "$out".*
    env LD_PRELOAD="$probe" LOCPATH="$build/locale" LANG="$loc" LC_ALL="$loc" \
        BENCH_PROBE_OUT="$work/notes" BENCH_PROBE_TITLE="$title" \
        valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out.%p" \
        "$exe" "$@" >/dev/null 2>&1 || true
    grep -q '^done$' "$work/notes" 2>/dev/null ||
        { echo "$exe did not reach its idle main window under callgrind" >&2; exit 1; }
    rm -f "$work/notes"
}

# Millions of instructions: of the windows' thread, and of all threads.
main_thread() { awk '/^summary:/ { printf "%.2f", $2 / 1e6 }' "$1".*-01; }
all_threads() { cat "$1".*-[0-9]* | awk '/^summary:/ { s += $2 } END { printf "%.2f", s / 1e6 }'; }

for loc in $locales; do
    out=$build/callgrind/$loc
    mkdir -p "$out"
    echo "== instructions of a start-up, $loc; $(machine_load)"
    counted "$out/bare" "$loc" "$bare" "Bare window"
    counted "$out/bare-rows" "$loc" "$bare" "Bare window" --rows
    counted "$out/typical" "$loc" "$work/typical/tessaline" Tessaline
    counted "$out/full" "$loc" "$work/full/tessaline" Tessaline
    b=$(main_thread "$out/bare")
    printf '  %-24s %8s M on the windows'"'"' thread, %8s M in all threads\n' \
        "bare window" "$b" "$(all_threads "$out/bare")"
    for kind in typical full; do
        m=$(main_thread "$out/$kind")
        printf '  %-24s %8s M on the windows'"'"' thread (%+.2f M, %.3fx), %8s M in all threads\n' \
            "$kind file" "$m" "$(awk -v a="$m" -v b="$b" 'BEGIN { print a - b }')" \
            "$(div "$m" "$b")" "$(all_threads "$out/$kind")"
    done
    r=$(main_thread "$out/bare-rows")
    m=$(main_thread "$out/typical")
    printf '  %-24s %8s M on the windows'"'"' thread; the typical file over it %+.2f M, %.3fx\n' \
        "bare window with rows" "$r" "$(awk -v a="$m" -v b="$r" 'BEGIN { print a - b }')" \
        "$(div "$m" "$r")"
    echo "  the program's own functions on the windows' thread, typical file, callees included:"
    callgrind_annotate --inclusive=yes --threshold=100 "$out"/typical.*-01 2>/dev/null |
        grep -E '\[[^]]*/tessaline\]$' | grep -v -E ':(main|\(below main\)) \[' |
        sed -E 's/ \[[^]]*\]$//; s/\?\?\?://' | awk -v n="$top" 'NR <= n { print "    " $0 }'
done
