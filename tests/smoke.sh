#!/usr/bin/env bash
# The real program on a private Xvfb: its window is titled "Tavilon 2.1", has
# the layout's size, and a close request ends the program with exit code 0.
# Usage: smoke.sh PROGRAM CLOSE-HELPER LAYOUT-SIZE-HELPER [ARGUMENT...]
set -euo pipefail
program="$1"
close_helper="$2"
layout_size_helper="$3"
shift 3
source "$(dirname "$0")/smoke_lib.sh"

start_xvfb
start_program "$@"
window="$(find_window "Tavilon 2.1")"
[[ "$(xdotool getwindowname "$window")" == "Tavilon 2.1" ]] || fail "title is '$(xdotool getwindowname "$window")'"

window_geometry "$window"
read -r layout_width layout_height < <(QT_QPA_PLATFORM=xcb "$layout_size_helper")
echo "window ${WIDTH}x${HEIGHT}, layout ${layout_width}x${layout_height}"
((layout_width >= 440 && layout_height >= 320)) || fail "layout smaller than 440x320"
((WIDTH == layout_width && HEIGHT == layout_height)) || fail "window is ${WIDTH}x${HEIGHT}, layout ${layout_width}x${layout_height}"

"$close_helper" "$window" || fail "close request not sent"
wait_for_exit
[[ "$exit_code" == 0 ]] || fail "exit code $exit_code"
echo "closed with exit code 0"
