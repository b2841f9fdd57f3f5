#!/usr/bin/env bash
# This build's program against another build of it (a baseline commit, or a variant), paired
# run by run under Xvfb with a session bus, over the full-capacity file. Each round runs bare,
# this, bare, other (every other round each pair the other way round), so that both builds meet
# the same load. Each program run then opens the product-code drop-down at the idle moment (its
# list's sort was begun then) and lets the loop run 1.5 s, by when the sort and the ranks are
# done (--settle MS, 1500 unless told), before its resident set is read again.
#
#   bench/versus.sh --other PROGRAM [--settle MS] [--build DIR] [--pairs N] [--locales "L ..."]
#
# Printed, per locale, for each build: the start-up over its bare pair's, the first drop-down
# (ms), the peak resident set at the start-up above its bare pair's over the file's size, and
# the resident set once settled (MiB).
set -euo pipefail
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"
other=
settle=1500
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --other) other=$(realpath "$2"); shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
done
[ -x "$other" ] || { echo "usage: versus.sh --other PROGRAM [--settle MS] [--build DIR] [--pairs N] [--locales ...]" >&2; exit 2; }
parse_options "${args[@]}"
begin_runs
make_start_files
mkdir -p "$work/other"
cp "$work/full/jorvdb_E.dat" "$work/other/"
cp "$other" "$work/other/tessaline"
file_bytes=$(stat -c %s "$work/full/jorvdb_E.dat")
plan="drop:cboProdSearch,settle:$settle"

kib() { note "$1" "$2"; }
for loc in $locales; do
    echo "== this build against $other, $loc, $pairs pairs; $(machine_load)"
    probe_run "$work/o" "$loc" "$bare" "Bare window"
    probe_run "$work/o" "$loc" "$work/full/tessaline" Tessaline "$plan"
    check_locale "$work/o" "$loc"
    probe_run "$work/o" "$loc" "$work/other/tessaline" Tessaline "$plan"
    r_this=() r_other=() d_this=() d_other=() m_this=() m_other=() s_this=() s_other=()
    for round in $(seq "$pairs"); do
        if ((round % 2)); then
            probe_run "$work/a" "$loc" "$bare" "Bare window"
            probe_run "$work/b" "$loc" "$work/full/tessaline" Tessaline "$plan"
            probe_run "$work/c" "$loc" "$bare" "Bare window"
            probe_run "$work/d" "$loc" "$work/other/tessaline" Tessaline "$plan"
        else
            probe_run "$work/d" "$loc" "$work/other/tessaline" Tessaline "$plan"
            probe_run "$work/c" "$loc" "$bare" "Bare window"
            probe_run "$work/b" "$loc" "$work/full/tessaline" Tessaline "$plan"
            probe_run "$work/a" "$loc" "$bare" "Bare window"
        fi
        r_this+=("$(div "$(span "$work/b" start idle)" "$(span "$work/a" start idle)")")
        r_other+=("$(div "$(span "$work/d" start idle)" "$(span "$work/c" start idle)")")
        d_this+=("$(div "$(step "$work/b" drop:cboProdSearch)" 1000)")
        d_other+=("$(div "$(step "$work/d" drop:cboProdSearch)" 1000)")
        m_this+=("$(div "$((($(kib "$work/b" start_maxrss_kb) - $(kib "$work/a" start_maxrss_kb)) * 1024))" "$file_bytes")")
        m_other+=("$(div "$((($(kib "$work/d" start_maxrss_kb) - $(kib "$work/c" start_maxrss_kb)) * 1024))" "$file_bytes")")
        s_this+=("$(div "$(kib "$work/b" settled_rss_kb)" 1024)")
        s_other+=("$(div "$(kib "$work/d" settled_rss_kb)" 1024)")
    done
    echo "  median (p25-p75, min-max)            this build | other"
    echo "    start-up over the bare window     $(summary "${r_this[@]}") | $(summary "${r_other[@]}")"
    echo "    first product drop-down, ms       $(summary "${d_this[@]}") | $(summary "${d_other[@]}")"
    echo "    start memory above bare / file    $(summary "${m_this[@]}") | $(summary "${m_other[@]}")"
    echo "    resident once settled, MiB        $(summary "${s_this[@]}") | $(summary "${s_other[@]}")"
    echo "  after: $(machine_load)"
done
