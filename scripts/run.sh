#!/usr/bin/env bash
# Builds the program and starts it on the bundled sample database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BUILD_UI=ON
cmake --build build --target tessaline
exec build/src/app/tessaline
