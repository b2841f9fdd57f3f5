#!/usr/bin/env bash
# The detail window at full capacity, driven through the probe in the real program under Xvfb
# with a session bus, paired round by round with the bare window's start-up, in every locale
# asked for. Each round runs (A and B the other way round every other round):
#   A  bench_bare_window: process start until painted and idle (the bare start-up);
#   B  the program on a file whose 40,000 brand model names all start with M: opens the
#      product code drop-down (10,000 entries), searches for M (from pressing Search until the
#      detail window is painted and idle), chooses the middle entry of the Vemra list, then
#      opens every drop-down that has entries (the four brand lists of 10,000, the auxiliary
#      list, the product codes);
#   C  the program on a file whose one supply set holds all 100,000 supplies lines (and all
#      100,000 accessories lines): searches for BENCH (one record, shown at once), then chooses
#      its Vemra supplies entry, until the text is shown, painted and idle;
#   D  the same choice on the full-capacity file, where that supply set has 25 lines.
# With --baseline, B also runs with the baseline's program, next to this program's B and in turn
# first and second: this program's search, choice, drop-downs and peak over the baseline's.
#
#   bench/detail.sh [--build DIR] [--pairs N] [--locales "C.UTF-8 en_US.UTF-8 de_DE.UTF-8"]
#                   [--baseline DIR]
set -euo pipefail
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"
parse_options "$@"

begin_runs

mkdir -p "$work/search" "$work/huge" "$work/full"
"$generate" --prefix M --out "$work/search/jorvdb_E.dat"
search_bytes=$(stat -c %s "$work/search/jorvdb_E.dat")
"$generate" --bench-lines 100000 --out "$work/huge/jorvdb_E.dat"
"$generate" --out "$work/full/jorvdb_E.dat"
for d in search huge full; do beside_program "$work/$d"; done

search_plan="drop:cboProdSearch,search:M,choose:cboDetailVem:mid,drops"
aux_plan="search:BENCH,choose:cboAux:1"
drop_lists="cboProdSearch cboDetailVem cboDetailOrs cboDetailQui cboDetailFen cboAux"

ms() { awk -v u="$1" 'BEGIN { printf "%.3f", u / 1000 }'; }

# The slowest drop-down of a run, in microseconds.
slowest_drop() {
    awk '$1 == "step" && $2 ~ /^drop:/ && $3 > m { m = $3 } END { print m + 0 }' "$1"
}

for loc in $locales; do
    echo "== detail window, $loc, $pairs pairs; $(machine_load)"
    probe_run "$work/o" "$loc" "$bare" "Bare window" # warm-ups, not counted
    probe_run "$work/o" "$loc" "$work/search/tessaline" Tessaline "$search_plan"
    check_locale "$work/o" "$loc"
    grep -q '^entries drop:cboDetailVem 10000$' "$work/o" ||
        { echo "the search did not fill the Vemra list with 10,000 entries" >&2; exit 1; }
    probe_run "$work/o" "$loc" "$work/huge/tessaline" Tessaline "$aux_plan"
    grep -q '^entry choose:cboAux:1 Vemra Supplies .*SS-BENCH' "$work/o" ||
        { echo "the auxiliary entry chosen is not the Vemra supplies of SS-BENCH" >&2; exit 1; }

    if [ -n "$baseline" ]; then
        probe_run "$work/o" "$loc" "$work/search/tessaline-baseline" Tessaline "$search_plan"
    fi
    b_search=() b_choose=() b_drop=() b_mem=()
    m_run=() r_search=() t_bare=() t_search=() t_filled=() t_choose=() t_dropmax=() t_huge=() t_25=()
    declare -A t_drop=()
    for round in $(seq "$pairs"); do
        if [ -n "$baseline" ] && ! ((round % 2)); then
            probe_run "$work/f" "$loc" "$work/search/tessaline-baseline" Tessaline "$search_plan"
        fi
        # Every other round the program goes first, so that neither always follows the other.
        if ((round % 2)); then
            probe_run "$work/a" "$loc" "$bare" "Bare window"
            probe_run "$work/b" "$loc" "$work/search/tessaline" Tessaline "$search_plan"
        else
            probe_run "$work/b" "$loc" "$work/search/tessaline" Tessaline "$search_plan"
            probe_run "$work/a" "$loc" "$bare" "Bare window"
        fi
        # The baseline's B: after this program's pair in odd rounds, before it in even ones.
        if [ -n "$baseline" ] && ((round % 2)); then
            probe_run "$work/f" "$loc" "$work/search/tessaline-baseline" Tessaline "$search_plan"
        fi
        probe_run "$work/c" "$loc" "$work/huge/tessaline" Tessaline "$aux_plan"
        probe_run "$work/d" "$loc" "$work/full/tessaline" Tessaline "$aux_plan"
        a=$(span "$work/a" start idle)
        s=$(ms "$(step "$work/b" search:M)")
        t_bare+=("$a") t_search+=("$s") r_search+=("$(div "$s" "$a")")
        # The peak of the whole run, the search and its lists included, above the bare start.
        m_run+=("$(div "$((($(note "$work/b" maxrss_kb) - $(note "$work/a" start_maxrss_kb)) * 1024))" "$search_bytes")")
        t_filled+=("$(ms "$(awk '$1 == "step_shown" && $2 == "search:M" { print $3; exit }' "$work/b")")")
        t_choose+=("$(ms "$(step "$work/b" choose:cboDetailVem:mid)")")
        worst=0
        for list in $drop_lists; do
            # The product code list is opened twice: before the search and after it.
            for v in $(awk -v n="drop:$list" '$1 == "step" && $2 == n { print $3 }' "$work/b"); do
                t_drop[$list]+="$(ms "$v") "
                [ "$v" -gt "$worst" ] && worst=$v
            done
        done
        t_dropmax+=("$(ms "$worst")")
        if [ -n "$baseline" ]; then
            b_search+=("$(div "$(step "$work/b" search:M)" "$(step "$work/f" search:M)")")
            b_choose+=("$(div "$(step "$work/b" choose:cboDetailVem:mid)" "$(step "$work/f" choose:cboDetailVem:mid)")")
            b_drop+=("$(div "$(slowest_drop "$work/b")" "$(slowest_drop "$work/f")")")
            b_mem+=("$(div "$(($(note "$work/b" maxrss_kb) - $(note "$work/f" maxrss_kb)))" 1024)")
        fi
        t_huge+=("$(ms "$(step "$work/c" choose:cboAux:1)")")
        t_25+=("$(ms "$(step "$work/d" choose:cboAux:1)")")
    done
    echo "  median (p25-p75, min-max):"
    echo "    search for M, 40,000 entries / bare start-up   $(summary "${r_search[@]}")   target <= 0.5"
    echo "    bare start-up, ms                              $(summary "${t_bare[@]}")"
    echo "    search, click to detail painted and idle, ms   $(summary "${t_search[@]}")"
    echo "      of which click to filled and shown, ms       $(summary "${t_filled[@]}")"
    echo "    choosing a Vemra entry, ms                     $(summary "${t_choose[@]}")   target < 16"
    echo "    slowest drop-down of each run, ms              $(summary "${t_dropmax[@]}")   target < 16"
    for list in $drop_lists; do
        # shellcheck disable=SC2086
        echo "      drop-down $(printf '%-13s' "$list") ms               $(summary ${t_drop[$list]})"
    done
    echo "    peak of the whole run above bare / file size   $(summary "${m_run[@]}")   (file $((search_bytes / 1024)) KiB)"
    if [ -n "$baseline" ]; then
        echo "  this program over the baseline's (the search file), median (p25-p75, min-max):"
        echo "    search for M                                   $(summary "${b_search[@]}")"
        echo "    choosing a Vemra entry                         $(summary "${b_choose[@]}")"
        echo "    slowest drop-down of each run                  $(summary "${b_drop[@]}")"
        echo "    peak of the whole run minus the baseline's, MiB $(summary "${b_mem[@]}")"
    fi
    echo "    100,000-line supply set chosen, ms             $(summary "${t_huge[@]}")   target <= 100"
    echo "    25-line supply set chosen, ms                  $(summary "${t_25[@]}")"
    echo "  after: $(machine_load)"
    unset t_drop
done
