#!/usr/bin/env bash
# Starts the built program (argument 1) beside the sample data files (directory in argument 2)
# under its own virtual X server and its own D-Bus session with an accessibility bus, and reads
# its windows through AT-SPI with read_tree.py: first as the external edition, then as the
# internal one. Everything it starts it stops again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb.sh"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp "$1" "$work/tessaline"
cp "$2/jorvdb_E.dat" "$work/"

start_virtual_display "$work"
export QT_QPA_PLATFORM=xcb
export HOME=$work XDG_RUNTIME_DIR=$work
unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# The session bus starts the accessibility bus launcher and the registry on demand.
# Debian's own Python, which has the bindings the packages install.
status=0
dbus-run-session -- /usr/bin/python3 "$here/read_tree.py" "$work/tessaline" external || status=1
# With the internal edition's file beside it the program runs as the internal edition.
cp "$2/jorvdb_I.dat" "$work/"
dbus-run-session -- /usr/bin/python3 "$here/read_tree.py" "$work/tessaline" internal || status=1
exit $status
