#!/bin/sh
# Runs a Windows program under Wine, as CMake's cross-compiling emulator:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# in the Wine prefix PREFIX (made on first use), without a display and with Wine's own
# messages, menu entries and downloads turned off, so that nothing outside PREFIX is written.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" XDG_DATA_HOME="$prefix/home/.local/share" XDG_CACHE_HOME="$prefix/home/.cache"
unset DISPLAY WAYLAND_DISPLAY
# Started from a pipe, a Windows program has no console window, and Qt then sends its messages
# and the tests' reports to the debugger only: they go to the standard streams instead.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps QT_* variables from Windows programs and passes WINEQT_* on as QT_* instead: so the
# tests' QT_QPA_PLATFORM, QT_SCALE_FACTOR and the like reach the Qt inside.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
mkdir -p "$HOME"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
exec "$wine" "$@"
