#!/usr/bin/env bash
# Cross-builds the standard C++ core (src/data, src/lookup) and its GoogleTest suite for 64-bit
# Windows with MinGW-w64, and runs the suite under Wine, headless, in a Wine prefix inside the
# build directory (build-windows/, or the directory given).
#   scripts/test-windows.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
bash scripts/setup.sh windows
toolchain=$repo/cmake/mingw-w64-x86_64.cmake

# GoogleTest for the target, from Debian's source package. Static programs: no MinGW runtime
# libraries to put on Wine's path.
gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest/install" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$gtest/build"
    cmake --install "$gtest/build" >/dev/null
fi

cmake -S . -B "$build/core" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$gtest/install" \
    -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/cmake/wine-run.sh;$build/wine" \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_UI=OFF -DTESSALINE_BUILD_BENCH=OFF \
    -DTESSALINE_BUILD_TESTS=ON >/dev/null
# One Wine server for the whole run, kept until the end, so that the test programs that start
# at once share it instead of each waiting for a new one. The first start makes the Wine prefix;
# done here, its messages stay out of the test log.
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
mkdir -p "$build/wine"
WINEPREFIX="$build/wine" "$wineserver" --persistent
trap 'WINEPREFIX="$build/wine" "$wineserver" --kill 2>/dev/null || true' EXIT
"$repo/cmake/wine-run.sh" "$build/wine" wineboot --init >"$build/wineboot.log" 2>&1 || {
    cat "$build/wineboot.log"
    exit 1
}
cmake --build "$build/core"
# Wine now and then ends a program at its start, silently (seen twice in some dozens of runs,
# right after other heavy work on the machine): such a test gets one more run. A test that
# fails on its own fails again.
ctest --test-dir "$build/core" --output-on-failure -j "$(nproc)" --repeat until-pass:2
