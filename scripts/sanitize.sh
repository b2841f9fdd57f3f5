#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test;
# then the start-up and sorting tests, whose threads hand results over, under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE=ON \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_BENCH=OFF
cmake --build build-asan
# Not the Orca road: the screen reader misses a window that a program slowed this much opens
# (read_orca follows the program's own timing); the test command runs it on the plain build.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^read_orca$'

# Only the two tests' executables are built: the windows' code and the core, not the suite.
# Qt itself is not instrumented, so a report names a fault of the program's own threads; any
# report fails the run.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE_THREAD=ON \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_BENCH=OFF
cmake --build build-tsan --target tst_start_load tst_record_order
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" \
    ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R '^(tst_start_load|tst_record_order)$'
