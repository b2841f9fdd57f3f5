#!/usr/bin/env bash
# Runs the built program (argument 1) beside the sample data file (directory in argument 2)
# under the Orca screen reader, speech off, in a virtual X server and a D-Bus session of its
# own, and checks Orca's debug log with read_orca.py. Skips where Orca is not installed
# (scripts/setup.sh orca installs it). Everything it starts it stops again.
set -euo pipefail
if ! command -v orca >/dev/null 2>&1; then
    echo "SKIP: Orca is not installed (scripts/setup.sh orca)"
    exit 77
fi
. "$(dirname "$0")/desktop_session.sh"
start_desktop_session "$1" "$2"

# On a loaded machine Orca now and then misses the activation of a new window and so says
# nothing of it (seen in some runs of dozens, all while other heavy work ran on the machine): the
# road gets up to three runs, each in a session of its own. A program that does not say it fails
# every time.
for attempt in 1 2 3; do
    rm -rf "$work/orca" "$work/orca.log" "$work/config" "$work/data"
    mkdir "$work/orca"
    if run_in_session read_orca.py "$work/tessaline" "$work/orca.log" "$work/orca"; then
        exit 0
    fi
    echo "read_orca: run $attempt failed"
done
exit 1
