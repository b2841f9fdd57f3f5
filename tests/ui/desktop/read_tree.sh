#!/usr/bin/env bash
# Starts the built program (argument 1) beside the sample data files (directory in argument 2)
# under its own virtual X server and its own D-Bus session with an accessibility bus, and reads
# its windows through AT-SPI with read_tree.py: first as the external edition, then as the
# internal one. Everything it starts it stops again.
set -euo pipefail
. "$(dirname "$0")/desktop_session.sh"
start_desktop_session "$1" "$2"

status=0
run_in_session read_tree.py "$work/tessaline" external || status=1
# With the internal edition's file beside it the program runs as the internal edition.
cp "$2/jorvdb_I.dat" "$work/"
run_in_session read_tree.py "$work/tessaline" internal || status=1
exit $status
