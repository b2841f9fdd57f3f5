#!/usr/bin/env bash
# Builds the Debian source and binary packages and checks them as a distribution and an
# administrator would:
#  1. lintian on the .dsc, the .changes and the .debs (errors and warnings fail; infos and
#     pedantic findings are shown), desktop-file-validate on the desktop entry, appstreamcli on
#     the AppStream metainfo, and the packages the program's package recommends;
#  2. the data file's road: install the package, replace the database and add the internal
#     edition's as the README says, reinstall, upgrade to a version with a changed sample, and
#     check each time that the administrator's files are kept, that dpkg verifies the package,
#     and which edition the installed program starts as (under a virtual X server).
# Step 2 installs and purges the package on this machine (as root, or through sudo), so it
# refuses to run where tessaline is installed or /etc/tessaline exists; it purges what it
# installed also when a check fails. Run as a user, it asks sudo only for what needs root, and
# every file it makes is the user's, so that it leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/xvfb.sh

bash scripts/setup.sh package
# Its build and tests are shown as they run; the package's path is its last line.
deb=$(bash scripts/package.sh build-deb | tee >(cat >&2) | tail -n 1)
changes=${deb%.deb}.changes
echo "== $deb"

work=$(mktemp -d)
installed=
program_pid=
if [ "$(id -u)" -eq 0 ]; then as_root() { "$@"; }; else as_root() { sudo "$@"; }; fi
# Ends what it started and removes what it made, keeping the script's own exit status.
cleanup() {
    local status=$?
    set +e
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    stop_virtual_display
    if [ -n "$installed" ]; then
        as_root dpkg --purge tessaline >/dev/null
        as_root rm -rf /etc/tessaline
    fi
    rm -rf "$work" || status=1
    exit "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== lintian"
mkdir "$work/tmp"
# The .changes names the .dsc and every .deb, so that lintian reads them all.
# Its temporary files go where the clean-up removes them.
TMPDIR=$work/tmp lintian --info --pedantic --fail-on error,warning "$changes"
dpkg-deb -x "$deb" "$work/root"
echo "== desktop-file-validate"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
echo "== appstreamcli validate"
# Every error and warning fails but the home page AppStream asks for: the project has none.
status=0
report=$(appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml 2>&1) ||
    status=$?
echo "$report"
if [ "$status" -ne 0 ]; then
    findings=$(grep -E '^ *[EW]: ' <<<"$report" || true)
    if [ -z "$findings" ] || grep -qv ': url-homepage-missing$' <<<"$findings"; then
        fail "appstreamcli validate"
    fi
fi
echo "== recommended packages"
# Debian's Tahoma-compatible face, and the platform plugin of a session without X.
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in fonts-wine qt6-wayland; do
    grep -qE "(^|, )$p(,|$| )" <<<"$recommends" || fail "the package does not recommend $p"
done

echo "== the data file's road"
if dpkg-query -W -f='${Status}' tessaline 2>/dev/null | grep -q 'installed'; then
    fail "tessaline is installed on this machine: remove it first"
fi
[ ! -e /etc/tessaline ] || fail "/etc/tessaline exists: remove it first"

# The administrator's databases: any bytes do, the program is not started.
printf '0\xffVER  \xffadministrator external 2\r\n' >"$work/jorvdb_E.dat"
printf '0\xffVER  \xffadministrator internal 2\r\n' >"$work/jorvdb_I.dat"

# Verifies the package: nothing may differ from what it installed but the changed conffile.
verify() {
    local report
    report=$(dpkg --verify tessaline || true)
    report=$(grep -vxF -- "$1" <<<"$report" || true)
    [ -z "$report" ] || fail "dpkg --verify after $2: $report"
}
installs() {
    local out
    out=$(as_root dpkg "$@" </dev/null 2>&1) || { echo "$out"; fail "dpkg $*"; }
    if grep -q "Configuration file" <<<"$out"; then echo "$out"; fail "dpkg asked about a file"; fi
}

# The installed program on a virtual display of its own: which windows does it open?
start_virtual_display "$work" 800x600x24 || fail "no display for the installed program"
mkdir -m 700 "$work/runtime"
# Starts the installed program and prints the titles of its visible windows, one a line, once
# it shows a message box, or 2 seconds after its first window when it shows none; then ends it.
program_windows() {
    local titles= seen=0
    # A desktop session has a runtime directory; without one Qt would make one in /tmp.
    XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime} QT_QPA_PLATFORM=xcb /usr/bin/tessaline \
        >/dev/null 2>&1 &
    program_pid=$!
    for _ in $(seq 150); do
        titles=$(for id in $(xdotool search --onlyvisible --pid "$program_pid" --name . \
            2>/dev/null); do xdotool getwindowname "$id" 2>/dev/null; done | sort -u)
        if grep -qxE 'Notice|Error' <<<"$titles"; then break; fi
        if [ -n "$titles" ]; then seen=$((seen + 1)); fi
        if [ "$seen" -ge 20 ]; then break; fi
        sleep 0.1
    done
    echo "$titles"
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}
# The external edition opens its main window only; the internal one greets with its notice.
edition() {
    local titles
    titles=$(program_windows)
    case $titles in
    Tessaline) [ "$1" = external ] || fail "$2: the program started as the external edition" ;;
    *Notice*) [ "$1" = internal ] || fail "$2: the program started as the internal edition" ;;
    *) fail "$2: the program opened: ${titles:-no window}" ;;
    esac
}

installed=yes
installs -i "$deb"
[ "$(readlink /usr/lib/tessaline/jorvdb_E.dat)" = /etc/tessaline/jorvdb_E.dat ] ||
    fail "the program's directory does not link to the configured database"
[ "$(readlink /usr/lib/tessaline/jorvdb_I.dat)" = /etc/tessaline/jorvdb_I.dat ] ||
    fail "the program's directory does not link to the internal edition's place"
cmp -s samples/jorvdb_E.dat /usr/lib/tessaline/jorvdb_E.dat || fail "the sample is not installed"
dpkg-query -W -f='${Conffiles}\n' tessaline | grep -q '^ /etc/tessaline/jorvdb_E.dat ' ||
    fail "the sample is not a conffile"
verify "" "installing"
edition external "installing"

# As the README and the man page tell the administrator.
as_root install -m 644 "$work/jorvdb_E.dat" /etc/tessaline/jorvdb_E.dat
as_root install -m 644 "$work/jorvdb_I.dat" /etc/tessaline/jorvdb_I.dat
changed="??5?????? c /etc/tessaline/jorvdb_E.dat"
verify "$changed" "replacing the database"
edition internal "adding the internal edition's file"

installs -i "$deb"
cmp -s "$work/jorvdb_E.dat" /usr/lib/tessaline/jorvdb_E.dat || fail "reinstalling lost the database"
cmp -s "$work/jorvdb_I.dat" /usr/lib/tessaline/jorvdb_I.dat ||
    fail "reinstalling lost the internal edition's database"
verify "$changed" "reinstalling"
edition internal "reinstalling"

# An upgrade whose sample changed: dpkg asks; told to keep the administrator's file, it keeps
# it and puts the new sample beside it. The next version is unpacked and built as whoever runs
# this, its files owned by root inside the package only.
(umask 022 && dpkg-deb -R "$deb" "$work/next")
sed -i 's/^Version: .*/&+next/' "$work/next/DEBIAN/control"
printf '0\xffVER  \xffnext sample\r\n' >"$work/next/etc/tessaline/jorvdb_E.dat"
# The sums of the files the package lists (the conffile is checked by its own sum).
(cd "$work/next" && cut -c35- DEBIAN/md5sums | xargs -d '\n' md5sum >"$work/md5sums" &&
    mv "$work/md5sums" DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$work/next" "$work/next.deb" >/dev/null
out=$(as_root dpkg --force-confold -i "$work/next.deb" </dev/null 2>&1) || { echo "$out"; fail "upgrading"; }
grep -q "Configuration file '/etc/tessaline/jorvdb_E.dat'" <<<"$out" ||
    { echo "$out"; fail "the upgrade did not ask about the changed sample"; }
cmp -s "$work/jorvdb_E.dat" /etc/tessaline/jorvdb_E.dat || fail "the upgrade replaced the database"
[ -f /etc/tessaline/jorvdb_E.dat.dpkg-dist ] || fail "the upgrade did not keep its new sample aside"
verify "$changed" "upgrading"
as_root rm /etc/tessaline/jorvdb_I.dat
edition external "removing the internal edition's file"

as_root dpkg --purge tessaline >/dev/null 2>&1
installed=
[ ! -e /etc/tessaline/jorvdb_E.dat ] || fail "purging left the database"
[ ! -e /usr/lib/tessaline ] || fail "purging left the program's directory"
as_root rm -rf /etc/tessaline
echo "package checks passed"
