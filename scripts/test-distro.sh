#!/usr/bin/env bash
# Tries the README as a new user of a fresh Debian machine would, in a minimal root of that
# release (debootstrap --variant=minbase from the mirror this machine's apt uses):
#  1. as a user with sudo, from a copy of this tree: the run command under a virtual X server,
#     its main window compared with docs/main.png, then the test command, then the package
#     (scripts/package.sh);
#  2. in a second fresh root that never built anything: the package installed with apt and
#     started, its main window seen.
#   scripts/test-distro.sh bookworm|trixie
# The pristine root is made once and kept in ${XDG_CACHE_HOME:-~/.cache}/tessaline/roots/SUITE;
# each road works in an overlay over it, so every run starts from the same fresh system. Needs
# root (or sudo) for debootstrap, mounts and chroot, and the mirror. Builds use 4 jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
jobs=4

if [ "${1:-}" = --inside ]; then
    inside=1
    shift
else
    inside=
fi
suite=${1:-}
case $suite in
bookworm | trixie) ;;
*)
    echo "usage: scripts/test-distro.sh bookworm|trixie" >&2
    exit 2
    ;;
esac

if [ -z "$inside" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        exec sudo --preserve-env=XDG_CACHE_HOME,HOME bash "$repo/scripts/test-distro.sh" "$@"
    fi
    # debootstrap here; Xvfb, xdotool and ImageMagick watch the windows from outside the roots.
    bash scripts/setup.sh distro

    # The mirror of this machine's own release, as apt's sources name it.
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    mirror=$(
        shopt -s nullglob
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            awk -v c="$codename" '$1 == "deb" {
                    i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                    if ($(i + 1) == c) print $i }' "$f"
        done
        for f in /etc/apt/sources.list.d/*.sources; do
            awk -v c="$codename" 'BEGIN { RS = ""; FS = "\n" } {
                    uri = ""; ok = 0
                    for (n = 1; n <= NF; n++) {
                        split($n, kv, ":[ \t]*")
                        key = tolower(kv[1]); sub(/^[^:]*:[ \t]*/, "", $n)
                        if (key == "uris") { split($n, u, /[ \t]+/); uri = u[1] }
                        if (key == "suites") { k = split($n, s, /[ \t]+/)
                            for (j = 1; j <= k; j++) if (s[j] == c) ok = 1 }
                    }
                    if (ok && uri != "") print uri }' "$f"
        done | awk "NR == 1"
    )
    if [ -z "$mirror" ]; then
        echo "error: no Debian mirror for '$codename' in apt's sources" >&2
        exit 1
    fi

    cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessaline/roots
    pristine=$cache/$suite
    if [ ! -x "$pristine/usr/bin/sudo" ]; then
        echo "== making a minimal $suite root from $mirror in $pristine"
        mkdir -p "$cache"
        rm -rf "$pristine.new"
        debootstrap --variant=minbase --include=sudo "$suite" "$pristine.new" "$mirror" \
            >"$cache/$suite.log" 2>&1 || {
            tail -n 30 "$cache/$suite.log" >&2
            rm -rf "$pristine.new"
            exit 1
        }
        # A user as a fresh installation makes one: a home, and sudo without a password, so that
        # the README's commands can install what they need with nobody at the keyboard.
        chroot "$pristine.new" useradd --create-home --shell /bin/bash --groups sudo user
        echo 'user ALL=(ALL:ALL) NOPASSWD: ALL' >"$pristine.new/etc/sudoers.d/user"
        chmod 440 "$pristine.new/etc/sudoers.d/user"
        rm -rf "$pristine.new/var/cache/apt/archives/"*.deb
        mv "$pristine.new" "$pristine"
    fi

    work=$(mktemp -d "${TMPDIR:-/var/tmp}/tessaline-$suite.XXXXXX")
    # The logs and screenshots of the last run stay in build-distro/SUITE/, the roots do not.
    keep() {
        rm -rf "$repo/build-distro/$suite"
        mkdir -p "$repo/build-distro/$suite"
        cp "$work"/*.log "$work"/*.png "$repo/build-distro/$suite/" 2>/dev/null || true
        rm -rf "$work"
    }
    ns=
    trap '[ -z "$ns" ] || kill -KILL "$ns" 2>/dev/null; keep' EXIT
    trap 'exit 1' INT TERM HUP
    # What the copy of the tree holds: every file git knows of or would add, without builds.
    mkdir -p "$work/tree"
    if git -C "$repo" rev-parse --git-dir >/dev/null 2>&1; then
        # (a file deleted but not yet committed is left out)
        git -C "$repo" ls-files -z --cached --others --exclude-standard |
            tar -c -C "$repo" --null --no-recursion --ignore-failed-read -T - -f - 2>/dev/null |
            tar -x -C "$work/tree"
    else
        tar -c -C "$repo" --exclude='./build*' . | tar -x -C "$work/tree"
    fi
    # A private mount and process namespace: whatever is mounted in it goes when it ends, and so
    # does every process started in it, the program and the X server included.
    # It runs from the copy, which no edit of this tree can change under it; killed, it takes the
    # whole namespace with it (--kill-child).
    unshare --mount --pid --uts --fork --kill-child --propagation private \
        bash "$work/tree/scripts/test-distro.sh" --inside "$suite" "$pristine" "$work" &
    ns=$!
    status=0
    wait "$ns" || status=$?
    ns=
    exit "$status"
fi

# From here on: inside the namespace.
pristine=$2
work=$3
. "$repo/scripts/xvfb.sh"
mount -t proc proc /proc
# A machine of its own name, which its /etc/hosts knows, as an installed system's does (sudo
# looks it up).
hostname "$suite"

# mkroot NAME: a fresh writable root over the pristine one, with /proc, /sys and /dev.
mkroot() {
    local root=$work/$1
    mkdir -p "$root.upper" "$root.work" "$root"
    mount -t overlay overlay -o "lowerdir=$pristine,upperdir=$root.upper,workdir=$root.work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs tmpfs "$root/tmp"
    chmod 1777 "$root/tmp"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    echo "$suite" >"$root/etc/hostname"
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$suite" >"$root/etc/hosts"
}
# as_user ROOT COMMAND...: runs a shell command as the root's user, in its home, on the display.
# The jobs: cmake --build reads CMAKE_BUILD_PARALLEL_LEVEL, and nproc, which the test command
# hands to ctest, reads OMP_NUM_THREADS.
as_user() {
    local root=$1
    shift
    chroot "$root" /usr/sbin/runuser -l user -c \
        "export DISPLAY=$DISPLAY CMAKE_BUILD_PARALLEL_LEVEL=$jobs OMP_NUM_THREADS=$jobs; $*"
}
# Waits for the visible window titled Tessaline, at most $1 seconds, while the process $2 that
# is to open it runs, and prints its id. Returns 1 when the time is up and 2 as soon as the
# process has ended: a command that fails early is not waited for.
wait_window() {
    local id _
    for _ in $(seq "$(($1 * 2))"); do
        id=$(xdotool search --onlyvisible --name '^Tessaline$' 2>/dev/null | tail -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$2" 2>/dev/null || return 2
        sleep 0.5
    done
    return 1
}
# no_window WAITED PID LOG WHAT: fails for the window that did not come, given wait_window's
# status: with the process's own status when it has ended, and the end of its output.
no_window() {
    local status=0
    tail -n 40 "$3" >&2
    [ "$1" = 2 ] || fail "$4 opened no window"
    wait "$2" || status=$?
    fail "$4 ended with status $status before it opened a window"
}
# Ends the program as a user does: Exit, at the middle of its button; then takes the pointer off
# the windows, so that the next one is seen without a button under it.
exit_program() {
    xdotool mousemove --window "$1" 236 323 click 1
    xdotool mousemove 1279 1023
}
fail() {
    echo "FAIL ($suite): $*" >&2
    exit 1
}
seconds() { echo "$((SECONDS - $1)) s"; }

start_virtual_display "$work" 1280x1024x24
# The roots reach this server through its abstract socket, which a chroot does not hide.

echo "== $suite: road 1, the README's commands from a copy of the tree"
mkroot build
cp -a "$work/tree" "$work/build/home/user/tessaline"
chroot "$work/build" chown -R user:user /home/user/tessaline

start=$SECONDS
as_user "$work/build" 'cd tessaline && scripts/run.sh' >"$work/run.log" 2>&1 &
run_pid=$!
# The set-up installs a few hundred packages and the build follows: allow it half an hour.
main=$(wait_window 1800 "$run_pid") || no_window $? "$run_pid" "$work/run.log" "the run command"
sleep 1
import -window "$main" "$work/main.png"
diff=$(compare -metric AE "$work/main.png" "$repo/docs/main.png" null: 2>&1 || true)
echo "run command: window after $(seconds "$start"); pixels unlike docs/main.png: $diff"
[ "$diff" = 0 ] || {
    fail "the main window differs from docs/main.png"
}
exit_program "$main"
wait "$run_pid" || fail "the run command failed after its window closed"
grep -E '^[^ :]+:[0-9]+(:[0-9]+)?: warning: |^CMake Warning' "$work/run.log" && fail "the run command's build warned"

start=$SECONDS
as_user "$work/build" 'cd tessaline && scripts/test.sh' >"$work/test.log" 2>&1 || {
    tail -n 60 "$work/test.log" >&2
    fail "the test command failed"
}
grep -E '^[^ :]+:[0-9]+(:[0-9]+)?: warning: |^CMake Warning' "$work/test.log" && fail "the test command's build warned"
grep -E 'tests passed|tests failed' "$work/test.log"
echo "test command: $(seconds "$start")"

start=$SECONDS
as_user "$work/build" 'cd tessaline && scripts/package.sh' >"$work/package.log" 2>&1 || {
    tail -n 40 "$work/package.log" >&2
    fail "the package did not build"
}
grep -E '^[^ :]+:[0-9]+(:[0-9]+)?: warning: |^CMake Warning' "$work/package.log" && fail "the package's build warned"
deb=$(tail -n 1 "$work/package.log")
case $deb in /*) ;; *) deb=/home/user/tessaline/$deb ;; esac
[ -f "$work/build$deb" ] || fail "no package at $deb"
cp "$work/build$deb" "$work/"
deb=$(basename "$deb")
echo "package: $deb after $(seconds "$start"); the root took $(du -sh "$work/build.upper" | cut -f 1)"

echo "== $suite: road 2, the package in a root that never built anything"
start=$SECONDS
mkroot install
cp "$work/$deb" "$work/install/home/user/"
as_user "$work/install" "sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$deb" \
    >"$work/install.log" 2>&1 || {
    tail -n 40 "$work/install.log" >&2
    fail "the package did not install"
}
echo "installed after $(seconds "$start")"
as_user "$work/install" 'tessaline' >"$work/program.log" 2>&1 &
program_pid=$!
main=$(wait_window 60 "$program_pid") ||
    no_window $? "$program_pid" "$work/program.log" "the installed program"
import -window "$main" "$work/installed.png"
diff=$(compare -metric AE "$work/installed.png" "$repo/docs/main.png" null: 2>&1 || true)
echo "installed program: window seen; pixels unlike docs/main.png: $diff"
[ "$diff" = 0 ] || fail "the installed program's main window differs from docs/main.png"
exit_program "$main"
wait "$program_pid" || fail "the installed program failed after its window closed"
echo "PASS ($suite) in $SECONDS s"
