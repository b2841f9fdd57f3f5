#!/usr/bin/env bash
# The full-capacity start-up on a machine whose processors are all busy: one process spinning
# on each processor the shell may use, and one more. The program's file thread takes idle
# priority only where processors are to spare; on such a machine an idle-priority thread gets
# next to nothing and the start would wait seconds for the file. Times the bare window and the
# program alternately under that load, from process start until painted and idle.
#
#   bench/busy.sh [--build DIR] [--pairs N] [--locales "en_US.UTF-8"]
#
# Defaults: build-bench, 30 pairs (5 are enough to see the difference), en_US.UTF-8.
set -euo pipefail
# shellcheck source=bench/xvfb-timing.sh
. "$(dirname "$0")/xvfb-timing.sh"
with_dbus "$@"
parse_options --locales en_US.UTF-8 "$@"

begin_runs

mkdir -p "$work/full"
"$generate" --out "$work/full/jorvdb_E.dat"
cp "$program" "$work/full/tessaline"
loc=${locales%% *}

spinners=()
stop_spinners() { [ ${#spinners[@]} -eq 0 ] || kill "${spinners[@]}" 2>/dev/null || true; }
trap 'stop_spinners; stop_xvfb; rm -rf "$work"' EXIT
for _ in $(seq $(($(nproc) + 1))); do
    bash -c 'while :; do :; done' &
    spinners+=($!)
done
sleep 1 # the load is there before the first start

echo "== start-up with every processor busy, $loc, $pairs pairs; $(machine_load)"
t_bare=() t_full=()
for _ in $(seq "$pairs"); do
    probe_run "$work/a" "$loc" "$bare" "Bare window"
    probe_run "$work/b" "$loc" "$work/full/tessaline" Tessaline
    t_bare+=("$(span "$work/a" start idle)") t_full+=("$(span "$work/b" start idle)")
done
echo "  times in ms, median (p25-p75, min-max):"
echo "    bare window                     $(summary "${t_bare[@]}")"
echo "    full capacity                   $(summary "${t_full[@]}")"
