#!/usr/bin/env bash
# Start-up of the real program, from process start until its main window has been painted with
# its lists filled and the event loop is idle, paired run by run with the bare window
# (bench_bare_window: the same controls and font, no data), under Xvfb with a session bus, in
# every locale asked for. Each round runs bare, full capacity, bare, typical (every other
# round each pair the other way round); each ratio is a program run's time over its pair's.
# Beside the typical run, the bare window with the typical file's rows in its group list
# (bench_bare_window --rows): the typical run over it, with no target, is what the program
# costs beyond drawing those rows. Memory: the peak resident set of the full-capacity run
# above its bare run's, over the file's size. With --baseline, each round also starts the
# baseline's program on both files, each next to this program's run and in turn first and
# second: this program's time and peak over the baseline's.
#
#   bench/startup.sh [--build DIR] [--pairs N] [--locales "C.UTF-8 en_US.UTF-8 de_DE.UTF-8"]
#                    [--baseline DIR]
#
# Defaults: build-bench, 30 pairs, the three locales. Files: full capacity (10,000 models,
# 100,000 supplies and 100,000 accessories lines) and typical (1,000 / 10,000 / 10,000). The
# program is copied beside each generated jorvdb_E.dat: it reads the data file from its own
# directory and takes nothing else.
set -euo pipefail
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"
parse_options "$@"

begin_runs

make_start_files
file_bytes=$(stat -c %s "$work/full/jorvdb_E.dat")

# "ms" from process start to painted and idle.
startup_ms() { span "$1" start idle; }

for loc in $locales; do
    echo "== start-up, $loc, $pairs pairs; $(machine_load)"
    # One warm-up each, not counted; it also checks that the locale was taken.
    probe_run "$work/o" "$loc" "$bare" "Bare window"
    check_locale "$work/o" "$loc"
    probe_run "$work/o" "$loc" "$work/full/tessaline" Tessaline
    check_locale "$work/o" "$loc"
    probe_run "$work/o" "$loc" "$work/typical/tessaline" Tessaline
    if [ -n "$baseline" ]; then
        probe_run "$work/o" "$loc" "$work/full/tessaline-baseline" Tessaline
        probe_run "$work/o" "$loc" "$work/typical/tessaline-baseline" Tessaline
    fi

    b_full=() b_typ=() b_mem=() bt_full=() bt_typ=()
    r_full=() r_typ=() r_rows=() t_bare=() t_full=() t_typ=() t_rows=() mem=() mem_mib=()
    ph_exec=() ph_lib=() ph_qapp=() ph_read=() ph_fill=() ph_paint=() bph_exec=() bph_qapp=() bph_show=() bph_paint=()
    for round in $(seq "$pairs"); do
        # Every other round the program goes first, so that neither kind always follows the
        # other (a process can still be paying for the one before it).
        if ((round % 2)); then
            probe_run "$work/a" "$loc" "$bare" "Bare window"
            probe_run "$work/b" "$loc" "$work/full/tessaline" Tessaline
            probe_run "$work/c" "$loc" "$bare" "Bare window"
            probe_run "$work/d" "$loc" "$work/typical/tessaline" Tessaline
            probe_run "$work/e" "$loc" "$bare" "Bare window" "" --rows
        else
            probe_run "$work/b" "$loc" "$work/full/tessaline" Tessaline
            probe_run "$work/a" "$loc" "$bare" "Bare window"
            probe_run "$work/e" "$loc" "$bare" "Bare window" "" --rows
            probe_run "$work/d" "$loc" "$work/typical/tessaline" Tessaline
            probe_run "$work/c" "$loc" "$bare" "Bare window"
        fi
        if [ -n "$baseline" ]; then
            # Next to the runs above: the baseline's after them in odd rounds, before in even.
            if ((round % 2)); then
                probe_run "$work/f" "$loc" "$work/full/tessaline-baseline" Tessaline
                probe_run "$work/g" "$loc" "$work/typical/tessaline-baseline" Tessaline
            else
                probe_run "$work/g" "$loc" "$work/typical/tessaline-baseline" Tessaline
                probe_run "$work/f" "$loc" "$work/full/tessaline-baseline" Tessaline
            fi
        fi
        a=$(startup_ms "$work/a") b=$(startup_ms "$work/b")
        c=$(startup_ms "$work/c") d=$(startup_ms "$work/d") e=$(startup_ms "$work/e")
        t_bare+=("$a" "$c") t_full+=("$b") t_typ+=("$d") t_rows+=("$e")
        r_full+=("$(div "$b" "$a")") r_typ+=("$(div "$d" "$c")") r_rows+=("$(div "$d" "$e")")
        rss_a=$(note "$work/a" start_maxrss_kb) rss_b=$(note "$work/b" start_maxrss_kb)
        mem+=("$(div "$(((rss_b - rss_a) * 1024))" "$file_bytes")")
        mem_mib+=("$(div "$((rss_b - rss_a))" 1024)")
        if [ -n "$baseline" ]; then
            f=$(startup_ms "$work/f") g=$(startup_ms "$work/g")
            bt_full+=("$f") bt_typ+=("$g")
            b_full+=("$(div "$b" "$f")") b_typ+=("$(div "$d" "$g")")
            b_mem+=("$(div "$((rss_b - $(note "$work/f" start_maxrss_kb)))" 1024)")
        fi
        # Where the full-capacity start-up goes, and the bare window's.
        ph_exec+=("$(span "$work/b" start loaded)")
        ph_lib+=("$(span "$work/b" loaded qapp)")
        ph_qapp+=("$(span "$work/b" qapp file_open)")
        ph_read+=("$(span "$work/b" file_open file_closed)")
        ph_fill+=("$(span "$work/b" file_closed shown)")
        ph_paint+=("$(span "$work/b" shown idle)")
        bph_exec+=("$(span "$work/a" start loaded)")
        bph_qapp+=("$(span "$work/a" loaded qapp)")
        bph_show+=("$(span "$work/a" qapp shown)")
        bph_paint+=("$(span "$work/a" shown idle)")
    done
    echo "  ratios to the bare window, median (p25-p75, min-max):"
    echo "    full-capacity start-up          $(summary "${r_full[@]}")   target <= 1.15"
    echo "    typical start-up                $(summary "${r_typ[@]}")   target <= 1.05"
    echo "    typical, over the bare window with rows $(summary "${r_rows[@]}")   (no target)"
    echo "    memory above bare / file size   $(summary "${mem[@]}")   target <= 1.30 (file $((file_bytes / 1024)) KiB)"
    echo "  times in ms, median (p25-p75, min-max):"
    echo "    bare window                     $(summary "${t_bare[@]}")"
    echo "    full capacity                   $(summary "${t_full[@]}")"
    echo "    typical                         $(summary "${t_typ[@]}")"
    echo "    bare window with the typical rows $(summary "${t_rows[@]}")"
    echo "    memory above bare, MiB          $(summary "${mem_mib[@]}")"
    if [ -n "$baseline" ]; then
        echo "  this program over the baseline's, median (p25-p75, min-max):"
        echo "    full-capacity start-up          $(summary "${b_full[@]}")   (baseline $(summary "${bt_full[@]}") ms)"
        echo "    typical start-up                $(summary "${b_typ[@]}")   (baseline $(summary "${bt_typ[@]}") ms)"
        echo "    full-capacity peak minus the baseline's, MiB $(summary "${b_mem[@]}")"
    fi
    echo "  where the full-capacity start-up goes (ms; bare window beside):"
    echo "    start to libraries loaded       $(summary "${ph_exec[@]}")   bare $(summary "${bph_exec[@]}")"
    echo "    loaded to QApplication's start  $(summary "${ph_lib[@]}")   bare $(summary "${bph_qapp[@]}")"
    echo "    QApplication, widgets to open   $(summary "${ph_qapp[@]}")"
    echo "    reading the file (open-close)   $(summary "${ph_read[@]}")"
    echo "    split, entries, fill, to shown  $(summary "${ph_fill[@]}")   bare QApplication to shown $(summary "${bph_show[@]}")"
    echo "    shown to painted and idle       $(summary "${ph_paint[@]}")   bare $(summary "${bph_paint[@]}")"
    echo "  after: $(machine_load)"
done
