#!/usr/bin/env bash
# Cross-builds the whole program and its whole test suite for 64-bit Windows with MinGW-w64,
# against Qt for Windows (made once per machine by scripts/build-qt-windows.sh, built first when
# its cache is missing), and runs every test under Wine, headless, in a Wine prefix inside the
# build directory (build-windows/, or the directory given).
#   scripts/test-windows.sh [build-dir]
# The builds use every processor, and the suite runs on as many at once, unless CMake's own
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL say otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
bash scripts/setup.sh windows
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
qt=$(bash scripts/build-qt-windows.sh ${CMAKE_BUILD_PARALLEL_LEVEL:-})

# GoogleTest for the target, from Debian's source package, linked statically into the tests.
gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$gtest/install" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$gtest/build"
    cmake --install "$gtest/build" >/dev/null
fi

cmake -S . -B "$build/all" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$gtest/install;$qt" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/cmake/wine-run.sh;$build/wine" \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_UI=ON -DTESSALINE_BUILD_BENCH=OFF \
    -DTESSALINE_BUILD_TESTS=ON >/dev/null

# The programs find Qt's libraries and the MinGW runtime libraries through Wine's PATH, as an
# installed program finds those beside it; Qt finds its plugins from its own libraries' place.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
winepath=
for dir in "$qt/bin" "$runtime" "$winpthread"; do
    winepath+="${winepath:+;}Z:${dir//\//\\}"
done
export WINEPATH="$winepath"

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
# Windows keeps Tahoma's files in its font folder, where Wine's prefix has none: Wine's own
# drawing finds Debian's copy by itself, but the offscreen platform of the tests reads fonts
# from files only.
fonts="$build/wine/drive_c/windows/Fonts"
mkdir -p "$fonts"
for face in tahoma.ttf tahomabd.ttf; do
    cp -f "/usr/share/wine/fonts/$face" "$fonts/$face"
done

cmake --build "$build/all"
# The tests that run in a Windows locale of their own get a prefix of their own, made from this
# one (files linked, the registry copied), with the server stopped so that its registry is
# written out first.
WINEPREFIX="$build/wine" "$wineserver" --kill
WINEPREFIX="$build/wine" "$wineserver" --wait || true
for locale in $(ctest --test-dir "$build/all" -N | sed -n 's/.*Test *#[0-9]*: tst_locales_\([A-Za-z_]*\)$/\1/p'); do
    rm -rf "$build/wine-$locale"
    cp -al "$build/wine" "$build/wine-$locale"
    for reg in "$build/wine-$locale"/*.reg; do
        cp --remove-destination "$build/wine/$(basename "$reg")" "$reg"
    done
done
WINEPREFIX="$build/wine" "$wineserver" --persistent
# Wine's own background programs start with the first program and keep its output streams:
# started here, they keep the log's.
"$repo/cmake/wine-run.sh" "$build/wine" wineboot >>"$build/wineboot.log" 2>&1
# Wine's desktop (explorer.exe /desktop) lives only while a program with a window runs: the
# console programs of GoogleTest leave none, and the window tests after them, started several
# at once, then race a desktop being started or closed; one that loses gets no window for its
# event loop, and its timers never fire. The desktop also keeps the error stream of the test
# that started it, so CTest timed that test until the desktop closed (two minutes, beside the
# monkey). A program holding one window keeps the desktop for the whole run, with its streams
# in the log, until the server is stopped.
x86_64-w64-mingw32-g++-posix -O2 -Wall -Wextra -Werror -mwindows \
    -o "$build/hold-desktop.exe" "$repo/cmake/wine-hold-desktop.cpp"
"$repo/cmake/wine-run.sh" "$build/wine" "$build/hold-desktop.exe" >>"$build/wineboot.log" 2>&1 &
# Wine now and then ends a program at its start, silently (seen twice in some dozens of runs,
# right after other heavy work on the machine): such a test gets one more run. A test that
# fails on its own fails again.
ctest --test-dir "$build/all" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --repeat until-pass:2
