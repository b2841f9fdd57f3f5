# Shared by the whole-process timing scripts of bench/; sourced, not run. They time the real
# program and the bare window (bench_bare_window) as whole processes under Xvfb with a session
# bus, as on a desktop, in pairs (A B A B ...), each process with the probe preloaded
# (libtessaline_probe.so: notes when the window was painted and the event loop went idle, and
# drives the windows through timed steps). The program gets no option or variable for it.
#
# parse_options ARGS...   --build DIR (build-bench), --pairs N (30), --locales "L1 L2 ..."
#                         (C.UTF-8 en_US.UTF-8 de_DE.UTF-8), --baseline DIR (none: a build of
#                         another commit, whose program runs in each round beside this one);
#                         sets build, pairs, locales, baseline (that program, or empty)
# with_dbus ARGS...       re-runs the calling script in a session bus of its own when no
#                         session bus is there
# start_xvfb / stop_xvfb  a display of its own (scripts/xvfb.sh)
# make_locales            the locales asked for, made with localedef into $build/locale
# begin_runs              a scratch directory in $work, removed at the end with the display,
#                         the display started and the locales made
# make_start_files        $work/full and $work/typical: the full-capacity and the typical file
#                         (1,000 / 10,000 / 10,000 lines), each with the program beside it
#                         (and the baseline's, as tessaline-baseline)
# beside_program DIR      copies the program into DIR, and the baseline's when there is one
# probe_run OUT LOCALE EXE TITLE [PLAN [ARGS...]]
#                         one process under the probe, given ARGS; its notes go to OUT, with
#                         "start" (the wall-clock microsecond before it was started) first
# check_locale OUT LOCALE the probed process took the locale: Qt's system locale, the C
#                         library's (setlocale) and, but in C.UTF-8, a collation that collates
# note OUT NAME           the value of a note; span OUT FROM TO: TO - FROM in ms
# summary VALUES...       "median (p25-p75, min-max) n" of the values given
# machine_load            nproc and the load averages, for the figures

bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$bench_dir/../scripts/xvfb.sh"

parse_options() {
    build=build-bench
    pairs=30
    locales="C.UTF-8 en_US.UTF-8 de_DE.UTF-8"
    baseline=
    while [ $# -gt 0 ]; do
        case $1 in
        --build) build=$2; shift 2 ;;
        --pairs) pairs=$2; shift 2 ;;
        --locales) locales=$2; shift 2 ;;
        --baseline) baseline=$(cd "$2" && pwd)/src/app/tessaline; shift 2 ;;
        *) echo "unknown option $1 (--build DIR, --pairs N, --locales \"L ...\", --baseline DIR)" >&2; exit 2 ;;
        esac
    done
    if [ -n "$baseline" ] && [ ! -x "$baseline" ]; then
        echo "missing $baseline: build the baseline first (bench/run-all.sh --baseline REV does)" >&2
        exit 1
    fi
    build=$(cd "$build" && pwd)
    probe=$build/bench/libtessaline_probe.so
    bare=$build/bench/bench_bare_window
    program=$build/src/app/tessaline
    generate=$build/bench/tessaline_generate
    for f in "$probe" "$bare" "$program" "$generate"; do
        [ -e "$f" ] || { echo "missing $f: build it first (bench/run-all.sh does)" >&2; exit 1; }
    done
}

with_dbus() {
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        in_session_bus bash "$0" "$@"
        exit $?
    fi
}

run_dir=

start_xvfb() {
    run_dir=$(mktemp -d)
    chmod 700 "$run_dir"
    start_virtual_display "$run_dir" || exit 1
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$run_dir
}

stop_xvfb() {
    stop_virtual_display
    if [ -n "$run_dir" ]; then rm -rf "$run_dir"; fi
}

begin_runs() {
    work=$(mktemp -d)
    trap 'stop_xvfb; rm -rf "$work"' EXIT
    start_xvfb
    make_locales
}

make_locales() {
    local l name
    for l in $locales; do
        [ "$l" = C.UTF-8 ] && continue
        name=${l%.UTF-8}
        [ -e "$build/locale/$l/LC_COLLATE" ] && continue
        mkdir -p "$build/locale"
        command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] ||
            { echo "needs localedef and the locale sources (package locales)" >&2; exit 1; }
        localedef -i "$name" -f UTF-8 "$build/locale/$l" 2>/dev/null ||
            [ -e "$build/locale/$l/LC_COLLATE" ] ||
            { echo "localedef could not make $l" >&2; exit 1; }
    done
}

make_start_files() {
    mkdir -p "$work/full" "$work/typical"
    "$generate" --out "$work/full/jorvdb_E.dat"
    "$generate" --models 1000 --supplies 10000 --accessories 10000 --out "$work/typical/jorvdb_E.dat"
    beside_program "$work/full"
    beside_program "$work/typical"
}

# Each program reads the data file from its own directory, so both can share one.
beside_program() {
    cp "$program" "$1/tessaline"
    [ -z "$baseline" ] || cp "$baseline" "$1/tessaline-baseline"
}

probe_run() {
    local out=$1 loc=$2 exe=$3 title=$4 plan=${5:-} start
    shift $(($# < 5 ? $# : 5))
    rm -f "$out.notes"
    start=$EPOCHREALTIME
    env LD_PRELOAD="$probe" LOCPATH="$build/locale" LANG="$loc" LC_ALL="$loc" \
        BENCH_PROBE_OUT="$out.notes" BENCH_PROBE_TITLE="$title" BENCH_PROBE_PLAN="$plan" \
        "$exe" "$@" >/dev/null 2>&1 || true
    { echo "start ${start/[.,]/}"; cat "$out.notes" 2>/dev/null; } >"$out"
    grep -q '^done$' "$out" || { echo "$exe did not finish its plan:" >&2; cat "$out" >&2; exit 1; }
    grep -q '^failed' "$out" && { echo "$exe: $(grep '^failed' "$out")" >&2; exit 1; }
    true
}

check_locale() {
    local out=$1 loc=$2 want_qt want_collates
    case $loc in
    C.UTF-8) want_qt=C; want_collates=0 ;;
    *) want_qt=${loc%.UTF-8}; want_collates=1 ;;
    esac
    local qt c_lib collates
    qt=$(note "$out" qlocale)
    c_lib=$(awk '$1 == "setlocale" { print $2 " " $3 }' "$out")
    collates=$(note "$out" collates)
    if [ "$qt" != "$want_qt" ] || [ "$c_lib" != "$loc $loc" ] || [ "$collates" != "$want_collates" ]; then
        echo "the locale $loc was not taken: Qt $qt, C library $c_lib, collates $collates" >&2
        exit 1
    fi
    echo "  locale $loc taken: Qt's system locale $qt, setlocale $c_lib, QCollator collates: $([ "$collates" = 1 ] && echo yes || echo 'no (C: code points)')"
}

note() { awk -v n="$2" '$1 == n { print $2; exit }' "$1"; }

# A named step's time in microseconds.
step() { awk -v n="$2" '$1 == "step" && $2 == n { print $3; exit }' "$1"; }

span() {
    local from to
    from=$(note "$1" "$2")
    to=$(note "$1" "$3")
    if [ -z "$from" ] || [ -z "$to" ]; then
        echo "no note $2 or $3 in this run:" >&2
        cat "$1" >&2
        return 1
    fi
    awk -v a="$from" -v b="$to" 'BEGIN { printf "%.2f", (b - a) / 1000 }'
}

summary() {
    printf '%s\n' "$@" | sort -g | awk '
        function at(q,   i) { i = 1 + q * (NR - 1); return v[int(i)] + (i - int(i)) * (v[int(i) + 1] - v[int(i)]) }
        { v[NR] = $1 }
        END { printf "%.2f (%.2f-%.2f, %.2f-%.2f) n=%d", at(0.5), at(0.25), at(0.75), v[1], v[NR], NR }'
}

div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }

machine_load() {
    echo "nproc $(nproc), load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
