#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run Tessaline.
# Does nothing when everything is already there.
#   scripts/setup.sh            what the build, the tests and the program need
#   scripts/setup.sh package    and what building and checking the Debian package needs
#   scripts/setup.sh windows    and what cross-building for Windows (Qt too) and testing it needs
#   scripts/setup.sh installer  and what making the Windows installer and trying it needs
#   scripts/setup.sh profile    and what bench/instructions.sh counts instructions with
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wine
    xvfb xauth xdotool imagemagick
    # dbus-launch, as desktops have it: the no-trace test proves the program never starts it
    dbus-x11
    locales        # localedef and the locale sources: the benchmarks make en_US and de_DE
    dbus-daemon    # dbus-run-session: the benchmarks run with a session bus, as on a desktop
    # the screen reader's reading test: a session bus, the accessibility bus, its Python client
    dbus-bin at-spi2-core python3-dbus python3-pyatspi
    clang clang-format libclang-rt-14-dev
    # assets/make_assets.sh renders the theme icons from their SVG source
    librsvg2-bin
)

for extra in "$@"; do
    case $extra in
    package)
        packages+=(
            # cpack's Debian generator: dependencies, file types, stripping
            dpkg-dev file binutils
            # the package's checks: Debian policy, the desktop entry, the AppStream metainfo
            lintian desktop-file-utils appstream
        )
        ;;
    windows)
        packages+=(
            # the core and its tests cross-built with MinGW-w64, GoogleTest from its sources
            g++-mingw-w64-x86-64-posix googletest
            # and run under Wine
            wine64
            # scripts/build-qt-windows.sh: Qt for Windows from Debian's qt6-base source package
            dpkg-dev
        )
        ;;
    installer)
        packages+=(
            # cpack's NSIS generator, for the Windows installer
            nsis
            # scripts/test-wine-road.sh: a window manager for Wine's windows, xprop to see it
            # run, python3 to unpack the ZIP and read the program's version block
            openbox x11-utils python3
        )
        ;;
    profile)
        packages+=(valgrind)
        ;;
    *)
        echo "error: unknown set of packages '$extra' (known: package, windows, installer, profile)" >&2
        exit 1
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    run() { sudo "$@"; }
else
    echo "error: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
run apt-get update -q
run apt-get install -y -q --no-install-recommends "${missing[@]}"
