# The desktop that read_tree.sh and read_orca.sh read the real program on; sourced, not run.
# It defines:
#   start_desktop_session PROGRAM SAMPLES_DIR
#       copies the built program and the external edition's file from SAMPLES_DIR into a scratch
#       directory of its own, $work, starts a virtual X server for it and points the session at
#       them: the xcb platform, $work as home, runtime, configuration and data directory, and Qt's
#       accessibility left to the bus to switch on, as a screen reader does. The display and $work
#       go when the script exits.
#   run_in_session SCRIPT ARGS...
#       runs the Python script beside this file in a D-Bus session of its own, whose bus starts
#       the accessibility bus launcher and the registry on demand; returns the script's status.
desktop_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$desktop_dir/../../../scripts/xvfb.sh"

work=
end_desktop_session() {
    stop_virtual_display
    if [ -n "$work" ]; then rm -rf "$work"; fi
}

start_desktop_session() {
    work=$(mktemp -d)
    trap end_desktop_session EXIT
    cp "$1" "$work/tessaline"
    cp "$2/jorvdb_E.dat" "$work/"
    start_virtual_display "$work"
    export QT_QPA_PLATFORM=xcb
    export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
    unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
}

# Debian's own Python, which has the bindings the packages install.
run_in_session() {
    local script=$1
    shift
    in_session_bus /usr/bin/python3 "$desktop_dir/$script" "$@"
}
