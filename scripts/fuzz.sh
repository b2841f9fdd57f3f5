#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each one for a bounded time (seconds per target, default 10) from the committed seed corpus.
#   scripts/fuzz.sh            every target, 10 s each
#   scripts/fuzz.sh 600        every target, 10 min each
#   scripts/fuzz.sh 60 fuzz_load
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
bash scripts/setup.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSALINE_FUZZ=ON -DTESSALINE_SANITIZE=ON -DTESSALINE_WERROR=ON \
    -DTESSALINE_BUILD_UI=OFF -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
for target in "${targets[@]}"; do
    # The fuzzer adds what it finds to a working copy, never to the committed seeds.
    work="build-fuzz/corpus/$target"
    mkdir -p "$work"
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
    echo "== $target: ${seconds}s"
    "build-fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" "$work" "fuzz/corpus/$target" \
        2>"build-fuzz/$target.log" || { tail -n 40 "build-fuzz/$target.log"; exit 1; }
    grep -E '^stat::number_of_executed_units' "build-fuzz/$target.log" | sed "s/^/$target /"
done
