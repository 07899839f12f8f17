#!/usr/bin/env bash
# The real program on a private Xvfb, started with some of descriptors 0, 1 and
# 2 closed: they are open on /dev/null while it runs, its window opens, and a
# close request ends it with exit code 0.
# Usage: smoke_closed_fds.sh PROGRAM CLOSE-HELPER "FD..."
set -euo pipefail
program="$1"
close_helper="$2"
closed="$3"
source "$(dirname "$0")/smoke_lib.sh"

start_xvfb
start_program_with_closed "$closed"
window="$(find_window "Tavilon 2.1")"
for fd in $closed; do
    target="$(readlink "/proc/$program_pid/fd/$fd" || true)"
    [[ "$target" == /dev/null ]] || fail "descriptor $fd is '$target', not /dev/null"
done
"$close_helper" "$window" || fail "close request not sent"
wait_for_exit
[[ "$exit_code" == 0 ]] || fail "exit code $exit_code"
echo "closed with exit code 0, descriptors $closed on /dev/null"
