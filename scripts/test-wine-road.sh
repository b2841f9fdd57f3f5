#!/usr/bin/env bash
# Tessaline for Windows as a user meets it, under Wine on a virtual X display of its own with a
# window manager (openbox), so that the windows get the focus as on a desktop:
#  1. cross-builds the program against Qt for Windows (scripts/build-qt-windows.sh builds that
#     once per machine) and packs it with CPack: an NSIS installer and a ZIP;
#  2. checks what they hold: the program with its Qt and MinGW DLLs, the platform plugin, the
#     icon and the sample data file beside it; every DLL imported is shipped or is Windows'
#     own; the program file's version block gives the version of debian/changelog;
#  3. unpacks the ZIP, adds the internal edition's sample and walks one road by keyboard only:
#     search, choose a model, a supplies list, Lifecycle, Back, Back, Exit; every window's
#     title, client size and place are checked from X, and a screenshot of each is compared
#     with the Linux program's in docs/, saying which controls differ;
#  4. installs the installer silently, starts the program from its Start menu entry, walks the
#     same road in the external edition, installs it again over itself, uninstalls it and
#     checks that no file, shortcut or registry entry of it is left.
# Everything lies in the build directory (build-wine-road/, or the one given): the Wine
# prefixes, the screenshots (road/*.png) and where they differ (road/diff-*.png).
#   scripts/test-wine-road.sh [--update-docs] [build-dir]
# --update-docs copies the Windows screenshots to docs/windows-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb.sh
repo=$PWD
update_docs=false
if [ "${1:-}" = --update-docs ]; then
    update_docs=true
    shift
fi
build=${1:-build-wine-road}
mkdir -p "$build"
build=$(cd "$build" && pwd)
bash scripts/setup.sh windows installer
mingw=x86_64-w64-mingw32
start_time=$SECONDS
step() { echo "== $* ($((SECONDS - start_time)) s)"; }
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

step "Qt for Windows"
qt=$(bash scripts/build-qt-windows.sh)

step "cross-building the program and its packages"
program=$build/program
cmake -S . -B "$program" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
    -DTESSALINE_WERROR=ON -DTESSALINE_BUILD_TESTS=OFF -DTESSALINE_BUILD_BENCH=OFF >/dev/null
cmake --build "$program" --target tessaline
step "packing with CPack"
rm -rf "$build/packages"
cpack --config "$program/CPackConfig.cmake" -B "$build/packages" >"$build/cpack.log" ||
    { cat "$build/cpack.log"; exit 1; }
version=$(sed -n '1s/^tessaline (\([^)]*\)).*/\1/p' debian/changelog)
installer=$build/packages/tessaline-$version-win64.exe
zip=$build/packages/tessaline-$version-win64.zip
if [ ! -f "$installer" ] || [ ! -f "$zip" ]; then
    fail "cpack made no tessaline-$version-win64.exe and .zip"
fi

step "what the packages hold"
unpacked=$build/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
python3 -m zipfile -e "$zip" "$unpacked"
app=$unpacked/tessaline-$version-win64
expected="LICENSE
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
jorvdb_E.dat
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
tessaline.exe
tessaline.ico"
if [ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ]; then
    expected=$(printf '%s\nstyles/qwindowsvistastyle.dll' "$expected")
fi
expected=$(sort <<<"$expected")
held=$(cd "$app" && find . -type f | sed 's|^\./||' | sort)
[ "$held" = "$expected" ] || fail "the ZIP holds other files than it should:
$(diff <(echo "$expected") <(echo "$held") || true)"
cmp -s "$app/jorvdb_E.dat" samples/jorvdb_E.dat || fail "the ZIP's jorvdb_E.dat is not the sample"

# Every DLL that a shipped file imports is shipped too, or is one Windows itself has (Wine's
# prefix holds those, and the api-ms-win-* names are the loader's API sets, never files); a
# missing one shows up only when a user starts the program.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
on_wine() { # PREFIX COMMAND...: Wine with its messages, menu entries and downloads off
    local prefix=$1
    shift
    mkdir -p "$prefix/home"
    WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d" \
        HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" \
        XDG_DATA_HOME="$prefix/home/.local/share" XDG_CACHE_HOME="$prefix/home/.cache" \
        "$@"
}
# new_prefix PREFIX: a fresh Wine prefix, its server ended so that its registry is on disk.
# Windows has Tahoma and Tahoma Bold in its font folder; Debian's Wine reads neither of its own
# (fonts-wine lies outside the folders it reads), so the prefix gets them there.
new_prefix() {
    rm -rf "$1"
    on_wine "$1" env -u DISPLAY "$wine" wineboot --init >"$1.log" 2>&1 || { cat "$1.log"; exit 1; }
    on_wine "$1" "$wineserver" -w
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
        "$1/drive_c/windows/Fonts/"
}
step "a fresh Wine prefix"
new_prefix "$build/wine-road"
system32=$build/wine-road/drive_c/windows/system32
known=$(ls "$app" "$system32")
missing=
while IFS= read -r file; do
    for dll in $($mingw-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
        if [[ ${dll,,} != api-ms-win-* ]] && ! grep -qix "$dll" <<<"$known"; then
            missing+="  ${file#"$app"/} imports $dll"$'\n'
        fi
    done
done < <(find "$app" -name '*.exe' -o -name '*.dll')
[ -z "$missing" ] || fail "DLLs neither shipped nor Windows' own:
$missing"

# The program file's resources: an icon, which its Start menu entry and the list of installed
# programs show, and the version block, whose fixed part's file version and texts'
# FileVersion and ProductVersion are the changelog's version.
python3 - "$app/tessaline.exe" "$version" <<'PY' || fail "the program file's resources"
import struct, sys
data = open(sys.argv[1], "rb").read()
want = sys.argv[2]
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections = struct.unpack_from("<H", data, pe + 6)[0]
optional = struct.unpack_from("<H", data, pe + 20)[0]
for i in range(sections):
    name, _, _, _, raw = struct.unpack_from("<8sIIII", data, pe + 24 + optional + 40 * i)
    if name.rstrip(b"\0") == b".rsrc":
        break
else:
    raise AssertionError("no resources")
named, numbered = struct.unpack_from("<HH", data, raw + 12)
types = {struct.unpack_from("<I", data, raw + 16 + 8 * j)[0] for j in range(named + numbered)}
assert {3, 14} <= types, "no icon (RT_ICON and RT_GROUP_ICON)"
at = data.find(struct.pack("<I", 0xFEEF04BD))
assert at >= 0, "no VS_FIXEDFILEINFO"
ms, ls = struct.unpack_from("<II", data, at + 8)
got = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"
assert got == want, f"file version {got}, changelog {want}"
for name in ("FileVersion", "ProductVersion"):
    key = (name + "\0").encode("utf-16-le")
    k = data.find(key)
    assert k >= 0, f"no {name}"
    v = k + len(key)
    v += (4 - v % 4) % 4  # the value starts on a 32-bit boundary
    text = data[v:v + 2 * len(want) + 2].decode("utf-16-le")
    assert text == want + "\0", f"{name} {text!r}, changelog {want}"
print(f"resources: an icon; version block {got}, FileVersion and ProductVersion {want}")
PY

# The windows' controls, from their layout tables: name, left, top, width, height.
main_controls="banner 0 0 278 21
Label1 8 30 46 16
lstGroupSearch 8 50 261 95
Label2 10 168 46 16
txtModelSearch 60 163 126 21
cmdModelSearch 207 162 61 22
Label3 10 208 101 16
cboProdSearch 10 228 206 21
lblMainDevn 10 258 131 16
cboDevnSearch 9 279 259 21
cmdDBvers 9 312 82 22
cmdClear 102 312 67 22
cmdExit 204 312 64 22"
detail_controls="banner 0 0 278 21
Label1 9 34 71 16
cboDetailVem 84 29 184 21
Label2 9 59 71 16
cboDetailOrs 84 54 184 21
Label4 9 84 71 16
cboDetailQui 84 79 184 21
Label5 9 109 71 16
cboDetailFen 84 104 184 21
Label3 9 134 71 16
txtDetailProd 84 129 184 21
Label6 9 159 71 16
txtDetailGroup 84 154 184 21
lblDetailDevn 9 184 71 16
txtDetailDevn 84 179 184 21
cboAux 39 210 208 21
txtDetailList 6 237 262 70
cmdPFSA 135 312 64 22
cmdBack 204 312 64 22"
lifecycle_controls="banner 0 0 278 21
lblAvailMain 12 24 256 19
Label1 51 51 119 16
txtAvailID 177 48 91 21
Label2 30 75 140 16
txtAvailDD 177 72 91 21
Label3 21 99 149 34
txtAvailFPA 177 111 91 21
Label4 27 141 143 31
txtAvailTPA 177 150 91 21
Label5 15 180 155 34
txtAvailFFS 177 192 91 21
lblAvailTSD 18 222 152 34
txtAvailTSD 177 231 91 21
lblAvailAOP 21 264 152 16
txtAvailAOP 177 261 91 21
Label6 54 288 119 16
txtAvailYS 177 285 91 21
cmdABack 204 312 64 22"

road=$build/road
rm -rf "$road"
mkdir -p "$road"
openbox_pid=
cleanup() {
    for prefix in "$build/wine-road" "$build/wine-install"; do
        [ -d "$prefix" ] && on_wine "$prefix" "$wineserver" -k 2>/dev/null || true
    done
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$road" 1024x768x24
mkdir -p "$road/openbox"
HOME="$road/openbox" XDG_CONFIG_HOME="$road/openbox" XDG_CACHE_HOME="$road/openbox" \
    openbox --sm-disable >"$road/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
    grep -q "window id" <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" && break
    sleep 0.1
done
# The pointer out of the windows' way: a control under it is drawn hovered.
xdotool mousemove 0 0

# The visible windows titled exactly $1, one id a line.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
# Waits for a visible window titled $1 other than those in $2 and prints its id.
new_window() {
    local id
    for _ in $(seq 300); do
        id=$(windows_titled "$1" | grep -vxF -e "${2:-none}" | tail -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window titled '$1' opened"
}
# Waits until window $1 is no longer visible.
gone() {
    for _ in $(seq 100); do
        grep -qxF "$1" <<<"$(windows_titled "$2")" || return 0
        sleep 0.1
    done
    fail "the window '$2' did not close"
}
# Waits until window $1 has the keyboard focus, as the window manager gives it.
focused() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the window '$2' did not get the focus"
}
# Checks window $1 titled $2: client size 278 x 340 and, given $3 and $4, placed there.
geometry() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    [ "$WIDTH" = 278 ] && [ "$HEIGHT" = 340 ] ||
        fail "'$2' has a client area of $WIDTH x $HEIGHT, not 278 x 340"
    if [ -n "${3:-}" ]; then
        [ "$X,$Y" = "$3,$4" ] || fail "'$2' opened at $X,$Y, not over the main window at $3,$4"
    fi
    echo "  '$2': 278 x 340 at $X,$Y"
    place_x=$X place_y=$Y
}
key() {
    xdotool key --delay 80 "$@"
    sleep 0.3
}
# Screenshot of window $1 as $2, compared with the Linux program's docs/$3 control by control.
shot() {
    local id=$1 name=$2 linux=$repo/docs/$3 controls=$4
    sleep 0.5
    import -window "$id" "$road/$name.png"
    if [ ! -f "$linux" ]; then
        echo "  $name.png: no docs/$3 to compare with"
        return
    fi
    local total
    total=$(compare -metric AE -fuzz 10% "$linux" "$road/$name.png" "$road/diff-$name.png" 2>&1 ||
        true)
    echo "  $name.png against docs/$3: $total pixels of 94520 differ${total:+ }"
    [ "$total" = 0 ] && return
    local cname left top width height n
    while read -r cname left top width height; do
        convert "$linux" -crop "${width}x${height}+$left+$top" +repage "$road/crop-linux.png"
        convert "$road/$name.png" -crop "${width}x${height}+$left+$top" +repage "$road/crop.png"
        n=$(compare -metric AE -fuzz 10% "$road/crop-linux.png" "$road/crop.png" null: 2>&1 || true)
        if [ "$n" != 0 ]; then
            printf '    %-15s %4s of %5s pixels\n' "$cname" "$n" "$((width * height))"
        fi
    done <<<"$controls"
    rm -f "$road/crop-linux.png" "$road/crop.png"
}

# walk EDITION SUFFIX PROGRAM-PID: the road through the three windows by keyboard. The program
# has been started; for the internal edition its notice comes first.
walk() {
    local edition=$1 suffix=$2 pid=$3 main detail avail notice
    if [ "$edition" = I ]; then
        notice=$(new_window Notice)
        focused "$notice" Notice
        echo "  'Notice' is shown"
        key Return
        gone "$notice" Notice
    fi
    main=$(new_window Tessaline)
    focused "$main" Tessaline
    geometry "$main" Tessaline
    local main_x=$place_x main_y=$place_y
    shot "$main" "windows-main$suffix" "main$suffix.png" "$main_controls"
    # The focus starts in the group list; the model field comes next.
    key Tab
    xdotool type --delay 80 "V-2"
    key alt+s
    detail=$(new_window Tessaline "$main")
    focused "$detail" "Tessaline (detail)"
    geometry "$detail" "Tessaline (detail)" "$main_x" "$main_y"
    # From the product code to the Vemra list (past the development name in the internal
    # edition), choose its first model, then go on to the supplies and accessories list and
    # choose its first entry after the heading: the Vemra supplies.
    if [ "$edition" = I ]; then key Tab Tab Tab; else key Tab Tab; fi
    sleep 0.3
    import -window "$detail" -crop 184x21+84+129 +repage "$road/product-before.png"
    key Down
    sleep 0.3
    import -window "$detail" -crop 184x21+84+129 +repage "$road/product-after.png"
    # Several models matched, so the product code is empty until one is chosen.
    [ "$(compare -metric AE "$road/product-before.png" "$road/product-after.png" null: 2>&1 ||
        true)" != 0 ] || fail "choosing a Vemra model by keyboard showed no product code"
    rm -f "$road/product-before.png" "$road/product-after.png"
    echo "  a model chosen by keyboard: its product code is shown"
    key Tab Tab Tab Tab Tab Tab
    key Down
    shot "$detail" "windows-detail$suffix" "detail$suffix.png" "$detail_controls"
    key alt+l
    avail=$(new_window "Parts and Support Availability")
    focused "$avail" "Parts and Support Availability"
    geometry "$avail" "Parts and Support Availability" "$main_x" "$main_y"
    shot "$avail" "windows-lifecycle$suffix" "lifecycle$suffix.png" "$lifecycle_controls"
    key alt+b
    gone "$avail" "Parts and Support Availability"
    focused "$detail" "Tessaline (detail)"
    echo "  Back: the detail window again"
    key alt+b
    gone "$detail" "Tessaline (detail)"
    focused "$main" Tessaline
    echo "  Back: the main window again"
    key alt+e
    for _ in $(seq 100); do
        [ -z "$(windows_titled Tessaline)" ] && break
        sleep 0.1
    done
    [ -z "$(windows_titled Tessaline)" ] || fail "Exit left a window open"
    if [ -n "$pid" ]; then
        local status=0
        wait "$pid" || status=$?
        [ "$status" = 0 ] || fail "the program ended with status $status"
    fi
    echo "  Exit: the program ended"
}

step "the internal edition from the ZIP"
cp samples/jorvdb_I.dat "$app/"
(cd "$app" && on_wine "$build/wine-road" "$wine" tessaline.exe) &
walk I -internal $!
on_wine "$build/wine-road" "$wineserver" -w

step "the installer"
prefix=$build/wine-install
new_prefix "$prefix"
drive=$prefix/drive_c
# The prefix's registry as one line per value, "[key] value", without Wine's time stamps.
flat_registry() {
    awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key); print key; next }
         /^#/ || /^$/ || /^WINE REGISTRY/ || /^;;/ { next }
         { print key " " $0 }' "$prefix/system.reg" "$prefix/user.reg" | sort
}
(cd "$drive" && find . | sort) >"$road/files-before"
flat_registry >"$road/registry-before"
on_wine "$prefix" "$wine" "$installer" /S
on_wine "$prefix" "$wineserver" -w
installed=$drive/Program\ Files/Tessaline
[ -d "$installed" ] || fail "nothing was installed in C:\\Program Files\\Tessaline"
held=$(cd "$installed" && find . -type f | sed 's|^\./||' | sort)
want=$(printf '%s\nUninstall.exe\n' "$expected" | sort)
[ "$held" = "$want" ] || fail "the installer put other files in place than the ZIP holds:
$(diff <(echo "$want") <(echo "$held") || true)"
menu=$(find "$drive" -path '*Start Menu/Programs/Tessaline/Tessaline.lnk')
[ -n "$menu" ] || fail "no Start menu entry Tessaline\\Tessaline.lnk"
echo "  installed: $(wc -l <<<"$held") files; Start menu: ${menu#"$drive"/}"
uninstall_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessaline]'
grep -qF "$uninstall_key \"DisplayVersion\"=\"$version\"" <<<"$(flat_registry)" ||
    fail "the programs list shows no Tessaline $version"
echo "  the programs list shows Tessaline $version"

step "the external edition from the Start menu entry"
lnk_path='C:\'$(sed 's|/|\\|g' <<<"${menu#"$drive"/}")
on_wine "$prefix" "$wine" start "$lnk_path"
walk E "" ""
on_wine "$prefix" "$wineserver" -w

step "the installer again, over the installed program"
# It first runs the installed program's uninstaller, then installs anew.
on_wine "$prefix" "$wine" "$installer" /S
on_wine "$prefix" "$wineserver" -w
held=$(cd "$installed" && find . -type f | sed 's|^\./||' | sort)
[ "$held" = "$want" ] || fail "installed again, other files are in place:
$(diff <(echo "$want") <(echo "$held") || true)"
[ -f "$menu" ] || fail "installed again, the Start menu entry is missing"
echo "  the same $(wc -l <<<"$held") files and the Start menu entry"

step "the uninstaller"
on_wine "$prefix" "$wine" "C:\\Program Files\\Tessaline\\Uninstall.exe" /S
on_wine "$prefix" "$wineserver" -w
# The uninstaller runs from a copy of itself in the user's temporary directory, which Windows
# deletes at its next start, as wineboot's restart does here. Its directory, empty, stays.
on_wine "$prefix" "$wine" wineboot -r
on_wine "$prefix" "$wineserver" -w
(cd "$drive" && find . | sort) >"$road/files-after"
flat_registry >"$road/registry-after"
left=$(comm -13 "$road/files-before" "$road/files-after" |
    grep -vE '^\./users/[^/]+/Temp/~nsu[0-9]*\.tmp$' || true)
[ -z "$left" ] || fail "the uninstaller left files behind:
$left"
# Wine itself changes one value at every start (a driver's date).
left=$(comm -13 "$road/registry-before" "$road/registry-after" |
    grep -v '"DriverDateData"=' || true)
[ -z "$left" ] || fail "the uninstaller left registry entries behind:
$left"
echo "  nothing of Tessaline is left: no file, shortcut or registry entry"

if $update_docs; then
    cp "$road"/windows-*.png docs/
    echo "docs/: $(cd "$road" && ls windows-*.png | tr '\n' ' ')"
fi
step "done"
