#!/usr/bin/env bash
# Builds Qt for 64-bit Windows once per machine, from Debian's own qt6-base source package (the
# same version as the host's qt6-base-dev, whose moc, rcc and uic it uses) with Debian's MinGW-w64
# (POSIX threads). Only what the program and its tests need: Core, Gui, Widgets and Test as
# shared libraries, the windows platform plugin; no ICU, OpenGL, Vulkan, D-Bus, network, SQL,
# printing, XML or concurrent.
#
#   scripts/build-qt-windows.sh [JOBS]     build if missing (JOBS: parallel jobs, default nproc),
#                                          then print the prefix
#   scripts/build-qt-windows.sh --prefix   print the prefix; exit status 1 if it is not built yet
#
# The interface other scripts rely on, kept stable:
#   - stdout carries one line, the install prefix; everything else goes to stderr.
#   - The prefix is ${XDG_CACHE_HOME:-$HOME/.cache}/tessaline/qt-windows/<qt version>-<hash>,
#     <hash> being 12 hex digits of the SHA-256 of the Debian version, the compiler version and
#     the configure options below: a change to any of them builds a new prefix beside the old.
#   - In the prefix: lib/cmake/Qt6 (give the prefix to CMAKE_PREFIX_PATH), bin/Qt6*.dll,
#     plugins/platforms/qwindows.dll. The MinGW runtime DLLs (libstdc++-6, libgcc_s_seh-1,
#     libwinpthread-1) are not copied there; they stay in the compiler's folders.
#   - A complete prefix holds the file .complete; a second run finds it and does nothing.
#   - Sources and the build tree lie in ${XDG_CACHE_HOME:-$HOME/.cache}/tessaline/qt-windows-work,
#     removed once the prefix is installed.
# Needs root (or sudo) the first time: it adds a deb-src entry for bookworm on the mirror apt
# already uses, and installs the packages of scripts/setup.sh windows. Nothing else is downloaded.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)

mode=build
jobs=$(nproc)
case ${1:-} in
--prefix) mode=prefix ;;
'') ;;
*[!0-9]*)
    echo "usage: $0 [JOBS | --prefix]" >&2
    exit 2
    ;;
*) jobs=$1 ;;
esac

log() { echo "build-qt-windows: $*" >&2; }

if [ "$mode" = build ]; then
    bash "$here/setup.sh" windows >&2
fi

# The host's Qt: its version is the one to build, and its tools are the cross-build's tools.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$version" ]; then
    echo "error: qt6-base-dev is not installed (scripts/setup.sh windows installs it)" >&2
    exit 1
fi
upstream=${version#*:}
upstream=${upstream%%[+~-]*}
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
host_cmake=/usr/lib/$multiarch/cmake
mingw=x86_64-w64-mingw32
compiler=$($mingw-g++-posix -dumpfullversion 2>/dev/null || echo none)

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_icu=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_zstd=OFF
    # Debian's tarball leaves out src/3rdparty/wintab
    -DFEATURE_tabletevent=OFF
)
hash=$(printf '%s\n' "$version" "$compiler" "${options[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessaline
prefix=$cache/qt-windows/$upstream-$hash

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
if [ "$mode" = prefix ]; then
    echo "$prefix"
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    asroot() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    asroot() { sudo "$@"; }
else
    asroot() {
        echo "error: root or sudo needed for: $*" >&2
        exit 1
    }
fi
apt_lock=(-o DPkg::Lock::Timeout=1200)

# The source package, from the mirror the binary packages come from.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
    mirror=$(apt-cache policy | awk '/ bookworm\/main [a-z0-9]+ Packages$/ { print $2; exit }')
    if [ -z "$mirror" ]; then
        echo "error: no apt entry for Debian bookworm main found, to take the mirror from" >&2
        exit 1
    fi
    log "adding a deb-src entry for bookworm on $mirror"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    {
        echo "Types: deb-src"
        echo "URIs: $mirror"
        echo "Suites: bookworm bookworm-updates"
        echo "Components: main"
        if [ -f "$keyring" ]; then echo "Signed-By: $keyring"; fi
    } | asroot tee /etc/apt/sources.list.d/tessaline-deb-src.sources >/dev/null
    asroot apt-get "${apt_lock[@]}" update -q >&2
fi

work=$cache/qt-windows-work/$upstream-$hash
rm -rf "$work"
mkdir -p "$work"
log "fetching qt6-base $version into $work"
(cd "$work" && apt-get source -q "qt6-base=$version" >&2)
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$src" ] || [ ! -f "$src/CMakeLists.txt" ]; then
    echo "error: the qt6-base source did not unpack in $work" >&2
    exit 1
fi

log "configuring into $prefix"
rm -rf "$prefix"
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    "${options[@]}" >&2
log "building with $jobs jobs"
cmake --build "$work/build" -j "$jobs" >&2
cmake --install "$work/build" >&2
printf '%s\n' "$version" "$compiler" "${options[@]}" >"$prefix/.complete"
rm -rf "$work"
log "done"
echo "$prefix"
