# Shared by the smoke scripts: a private Xvfb, the program on it, its window.
# Source it; it sets a trap that stops everything it started.

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
extra_pids=()

smoke_cleanup() {
    for pid in "$program_pid" "${extra_pids[@]}" "$xvfb_pid"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap smoke_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [[ -s "$log" ]] && { echo "--- $(basename "$log"):" >&2; tail -n 40 "$log" >&2; }
    done
    exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts clients.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s "$work/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.05
    done
    [[ -s "$work/display" ]] || fail "Xvfb gave no display number"
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
}

# Starts the program on the Xvfb display with the given arguments.
start_program() {
    QT_QPA_PLATFORM=xcb "$program" "$@" </dev/null >"$work/program.log" 2>&1 &
    program_pid=$!
}

# Starts the program on the Xvfb display like start_program, with the
# descriptors listed in $1 (e.g. "0 2") closed.
start_program_with_closed() {
    local closed="$1" fd
    shift
    (
        for fd in $closed; do
            eval "exec $fd>&-"
        done
        export QT_QPA_PLATFORM=xcb
        exec "$program" "$@"
    ) </dev/null >"$work/program.log" 2>&1 &
    program_pid=$!
}

# A display number no X server answers on: no socket of that number, and
# nothing listening on its TCP port, which the X library tries as well.
unused_display_number() {
    local number port
    for _ in $(seq 100); do
        number=$((2000 + RANDOM % 3000))
        port="$(printf '%04X' $((6000 + number)))"
        [[ -e "/tmp/.X11-unix/X$number" ]] && continue
        grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix && continue
        grep -qi ":$port " /proc/net/tcp /proc/net/tcp6 2>/dev/null && continue
        echo "$number"
        return
    done
    fail "no unused display number found"
}

# Prints the id of the program's visible window titled exactly $1.
find_window() {
    local title="$1" id
    for _ in $(seq 300); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window showed"
        id="$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)"
        if [[ -n "$id" ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    fail "no window titled '$title'"
}

# Sets WIDTH, HEIGHT, X and Y of a window.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
}

# Waits up to 30 s for the program to end; sets exit_code. Not in a subshell:
# only this shell can reap the program.
wait_for_exit() {
    for _ in $(seq 300); do
        if ! kill -0 "$program_pid" 2>/dev/null || [[ "$(ps -o stat= -p "$program_pid" 2>/dev/null)" == Z* ]]; then
            exit_code=0
            wait "$program_pid" || exit_code=$?
            program_pid=""
            return
        fi
        sleep 0.1
    done
    fail "the program did not end after the close request"
}
