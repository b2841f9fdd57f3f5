#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE=ON \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_BENCH=OFF
cmake --build build-asan
# Not the Orca road: the screen reader misses a window that a program slowed this much opens
# (read_orca follows the program's own timing); the test command runs it on the plain build.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^read_orca$'
