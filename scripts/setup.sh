#!/usr/bin/env bash
# Installs what a fresh Debian 13 or 12 machine lacks to build, test and run Tessaline, and
# makes the locales the tests and benchmarks start the program in. Does nothing when everything
# is already there. Package names are the ones both releases have.
#   scripts/setup.sh            what the build, the tests and the program need
#   scripts/setup.sh package    and what building and checking the Debian package needs
#   scripts/setup.sh windows    and what cross-building for Windows (Qt too) and testing it needs
#   scripts/setup.sh installer  and what making the Windows installer and trying it needs
#   scripts/setup.sh profile    and what bench/instructions.sh counts instructions with
#   scripts/setup.sh orca       and the Orca screen reader, which the read_orca test runs
#   scripts/setup.sh fuzz       and what building the fuzz targets needs (clang, libFuzzer)
#   scripts/setup.sh distro     and what scripts/test-distro.sh makes its Debian roots with
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev
    # the native windows' geometry in device pixels (Qt's platform window)
    qt6-base-private-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wine
    xvfb xauth xdotool imagemagick
    # dbus-launch, as desktops have it: the no-trace test proves the program never starts it
    dbus-x11
    locales        # localedef and the locale sources: the locales below, and the benchmarks'
    dbus-daemon    # dbus-run-session: the benchmarks run with a session bus, as on a desktop
    # the screen reader's reading test: a session bus, the accessibility bus, its Python client
    dbus-bin at-spi2-core python3-dbus python3-pyatspi
    clang-format
    # assets/make_assets.sh renders the theme icons from their SVG source
    librsvg2-bin
)

for extra in "$@"; do
    case $extra in
    package)
        packages+=(
            # dpkg-buildpackage and debian/rules (the Build-Depends are in the set above)
            build-essential dpkg-dev debhelper
            # a Build-Depends of its own: the window tests' en_US.UTF-8 without generating it
            locales-all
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
    orca)
        packages+=(orca)
        ;;
    fuzz)
        # the runtime of the release's own clang (libFuzzer and the sanitizers)
        packages+=(clang libclang-rt-dev)
        ;;
    distro)
        packages+=(debootstrap)
        ;;
    *)
        echo "error: unknown set of packages '$extra' (known: package, windows, installer, profile, orca, fuzz, distro)" >&2
        exit 1
        ;;
    esac
done

# The locales that tests pin (LC_ALL, LANG) and that a fresh system has not generated.
locales=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 sv_SE.UTF-8 ja_JP.UTF-8 hu_HU.UTF-8)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# `locale -a` names them in its own spelling: en_US.utf8.
missing_locales() {
    local have l
    have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
    for l in "${locales[@]}"; do
        grep -qxF "$(tr '[:upper:]' '[:lower:]' <<<"${l%.UTF-8}.utf8")" <<<"$have" || echo "$l"
    done
}
absent=$(missing_locales)

if [ ${#missing[@]} -eq 0 ] && [ -z "$absent" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    # sudo drops the environment: hand apt's front end over explicitly.
    run() { sudo DEBIAN_FRONTEND=noninteractive "$@"; }
else
    echo "error: missing packages (${missing[*]}) or locales ($(echo $absent)) and neither" \
        "root nor sudo is available" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    run apt-get update -q
    run apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ -z "$absent" ] || echo "Making the locales:" $absent
for l in $absent; do
    run localedef -i "${l%.UTF-8}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$l"
done
