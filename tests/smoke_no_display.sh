#!/usr/bin/env bash
# The real program without a display it can open, on the X11 platform: it says
# so in one line on standard error and ends with exit code 1 (no abort, no
# core dump, no hang), and "--export-tr" writes nothing.
# Usage: smoke_no_display.sh PROGRAM unset|refused [ARGUMENT...]
#   unset: no DISPLAY; refused: a DISPLAY where no X server listens.
set -euo pipefail
program="$1"
mode="$2"
shift 2
source "$(dirname "$0")/smoke_lib.sh"

# A copy in a folder of its own, so anything it writes beside itself shows.
mkdir "$work/bin"
cp "$program" "$work/bin/tavilon"

case "$mode" in
unset)
    # Qt's default platform here is X11; nothing may steer it to another one.
    run_env=(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE)
    expected="tavilon: cannot open a display: DISPLAY is not set"
    ;;
refused)
    display=":$(unused_display_number)"
    run_env=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb)
    expected="tavilon: cannot open display \"$display\""
    ;;
*) fail "unknown mode '$mode'" ;;
esac

status=0
(cd "$work/bin" && "${run_env[@]}" timeout 60 ./tavilon "$@" </dev/null >"$work/stdout.log" 2>"$work/stderr.log") ||
    status=$?
((status != 124)) || fail "still running after 60 s"
((status < 128)) || fail "ended by signal $((status - 128))"
[[ "$status" == 1 ]] || fail "exit code $status"
[[ "$(<"$work/stderr.log")" == "$expected" ]] || fail "standard error is not the line '$expected'"
[[ "$(wc -l <"$work/stderr.log")" == 1 ]] || fail "standard error is not exactly one line"
[[ ! -s "$work/stdout.log" ]] || fail "standard output is not empty"
[[ "$(ls -A "$work/bin")" == tavilon ]] || fail "files beside the program: $(ls -A "$work/bin" | tr '\n' ' ')"
echo "exit code 1 with: $expected"
