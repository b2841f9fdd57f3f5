#!/usr/bin/env bash
# The built program, started from an empty environment as on a plain X login (no session bus,
# no XDG_RUNTIME_DIR) under a real X server, goes through a whole road of both editions: a
# search, a choice, Lifecycle, Back, Back and Exit. Afterwards nothing may have appeared in its
# home, its temporary directory or its own directory, and no process it started may be left.
# The program's directory is named "caf" and byte 0xE9 (Latin-1, not UTF-8), and the current
# directory holds the other edition's file: the road finds its edition only when the program
# reads the file beside itself. Two more roads run with XDG_RUNTIME_DIR set to a directory that
# is not there and to a relative name: neither may be made.
#
#   program_leaves_no_trace.sh PROGRAM SAMPLES_DIR
set -euo pipefail
. "$(dirname "$0")/../../scripts/xvfb.sh"

program=$1
samples=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in Xvfb xdotool setsid; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT

# Every entry under a directory with its size and modification time, directories included.
listing() {
    (cd "$1" && find . -printf '%p %s %T@\n' | LC_ALL=C sort)
}

start_virtual_display "$work" || fail "no display"

# Waits for a visible window with exactly this title that is not one of the ids given after it,
# and prints its id.
window() {
    local title=$1 id
    shift
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true); do
            case " $* " in *" $id "*) ;; *) echo "$id"; return ;; esac
        done
        sleep 0.1
    done
    fail "no window titled '$title'"
}
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

# Pids of the processes of session `sid`, and of those that carry this run's home directory in
# their environment (a daemon that left the session still has it).
leftovers() {
    local sid=$1 home=$2 pid
    ps -e -o pid= -o sid= | awk -v sid="$sid" '$2 == sid { print $1 }'
    for pid in $(ps -e -o pid=); do
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "HOME=$home"; then
            echo "$pid"
        fi
    done
}

# The lines of the program's output that are not Qt's note on a locale that is not UTF-8 (newer
# releases give it when the locale asked for is missing).
programs_own_lines() {
    grep -vE '^(Detected locale ".*" with character encoding ".*", which is not UTF-8\.|Qt depends on a UTF-8 locale, (and has switched to ".*" instead|but has failed to switch to one)\.|If this causes problems, reconfigure your locale\. See the locale\(1\) manual|for more information\.)$' || true
}

sanitizer=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    if [ -n "${!name:-}" ]; then sanitizer+=("$name=${!name}"); fi
done

road() {
    local edition=$1 other=$2 runtime=${3:-} dir="$work/$1${3:+-$3}"
    local here="$dir/caf"$'\xe9'
    mkdir -p "$dir/home" "$dir/tmp" "$here" "$dir/cwd" "$dir/run"
    local runtime_env=()
    case "$runtime" in
    missing) runtime_env=(XDG_RUNTIME_DIR="$dir/run/1000") ;;
    relative) runtime_env=(XDG_RUNTIME_DIR="run-user") ;;
    esac
    cp "$program" "$here/tessaline"
    cp "$samples/jorvdb_$edition.dat" "$here/"
    cp "$samples/jorvdb_$other.dat" "$dir/cwd/"
    local home_before tmp_before program_before cwd_before
    home_before=$(listing "$dir/home")
    tmp_before=$(listing "$dir/tmp")
    program_before=$(listing "$here")
    cwd_before=$(listing "$dir/cwd")
    local run_before
    run_before=$(listing "$dir/run")

    # setsid: the program leads a session of its own, so whatever it starts can be found. Only
    # a sanitizer build's options go along.
    (cd "$dir/cwd" && exec env -i "${sanitizer[@]}" DISPLAY="$DISPLAY" HOME="$dir/home" \
        TMPDIR="$dir/tmp" "${runtime_env[@]}" setsid "$here/tessaline" >"$dir/output" 2>&1) &
    program_pid=$!

    if [ "$edition" = I ]; then
        local notice
        notice=$(window Notice)
        xdotool windowfocus --sync "$notice"
        xdotool key Return
        sleep 0.3
    fi
    local main detail avail
    main=$(window Tessaline)
    click "$main" 120 173 # txtModelSearch
    xdotool type --delay 20 "v-2"
    click "$main" 237 173 # cmdModelSearch: three Vemra models start so
    detail=$(window Tessaline "$main")
    click "$detail" 176 39 # cboDetailVem opens
    xdotool key Down Return
    sleep 0.3
    click "$detail" 167 323 # cmdPFSA
    avail=$(window "Parts and Support Availability")
    click "$avail" 236 323 # cmdABack: the detail window again
    detail=$(window Tessaline "$main")
    click "$detail" 236 323 # cmdBack
    click "$main" 236 323   # cmdExit

    local status=0
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "edition $edition: Exit did not end the program"
    wait "$program_pid" || status=$?
    local sid=$program_pid
    program_pid=
    [ "$status" -eq 0 ] ||
        fail "edition $edition: the program ended with status $status:"$'\n'"$(cat "$dir/output")"
    sleep 0.5

    local left
    left=$(leftovers "$sid" "$dir/home" | sort -u)
    if [ -n "$left" ]; then
        ps -o pid,sid,args -p "$(echo "$left" | paste -sd,)" >&2 || true
        for pid in $left; do kill "$pid" 2>/dev/null || true; done
        fail "edition $edition: processes outlived the program"
    fi
    [ "$(listing "$dir/home")" = "$home_before" ] ||
        fail "edition $edition: written under HOME:"$'\n'"$(listing "$dir/home")"
    [ "$(listing "$dir/tmp")" = "$tmp_before" ] ||
        fail "edition $edition: written under TMPDIR:"$'\n'"$(listing "$dir/tmp")"
    [ "$(listing "$here")" = "$program_before" ] ||
        fail "edition $edition: written beside the program:"$'\n'"$(listing "$here")"
    [ "$(listing "$dir/cwd")" = "$cwd_before" ] ||
        fail "edition $edition: written in the current directory:"$'\n'"$(listing "$dir/cwd")"
    [ "$(listing "$dir/run")" = "$run_before" ] ||
        fail "edition $edition: a runtime directory was made:"$'\n'"$(listing "$dir/run")"
    local said
    said=$(programs_own_lines <"$dir/output")
    [ -z "$said" ] || fail "edition $edition: the program said:"$'\n'"$said"
    echo "edition $edition${runtime:+, runtime directory $runtime}: road done, nothing written or said, nothing left running"
}

road E I
road I E
road E I missing
road I E relative
