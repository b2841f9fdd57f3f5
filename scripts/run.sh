#!/usr/bin/env bash
# Builds the program and starts it on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BUILD_UI=ON
cmake --build build --target tessaline
# Without a display Qt can only abort, and its message suggests reinstalling.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
    [[ "${QT_QPA_PLATFORM:-xcb}" == xcb* || "${QT_QPA_PLATFORM:-}" == wayland* ]]; then
    echo "scripts/run.sh: no display to open the windows on (DISPLAY and WAYLAND_DISPLAY are unset); run it in a desktop session, or under a virtual one: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
exec build/src/app/tessaline
