#!/usr/bin/env bash
# End to end on the real program under a private Xvfb: a word list put on the X
# clipboard is pasted into the input editor, "Calculate" and "Copy" are
# clicked, and the X clipboard must then hold exactly the expected bytes.
# Usage: smoke_e2e.sh PROGRAM CLOSE-HELPER WORDS-FILE EXPECTED-FILE
set -euo pipefail
program="$1"
close_helper="$2"
words="$3"
expected="$4"
source "$(dirname "$0")/smoke_lib.sh"

start_xvfb
start_program
window="$(find_window "Tavilon 2.1")"
window_geometry "$window"

# The centre of a control, from its layout rectangle (left right top bottom)
# scaled to the window.
click_control() {
    local x=$((X + (($1 + $2) * WIDTH) / (2 * 440)))
    local y=$((Y + (($3 + $4) * HEIGHT) / (2 * 320)))
    xdotool mousemove --sync "$x" "$y" click 1
    sleep 0.2
}

xclip -quiet -selection clipboard -i "$words" 2>"$work/xclip.log" &
extra_pids+=($!)
sleep 0.3

click_control 8 196 28 276 # inputlist
xdotool key ctrl+v
sleep 0.3
click_control 284 372 288 316 # computebutton
click_control 380 432 288 316 # copybutton

# Prints the clipboard's content in the form (X target) $1.
clipboard_as() {
    xclip -o -selection clipboard -t "$1" 2>/dev/null || true
}

show_difference() {
    echo "clipboard as $1:" >&2
    od -c "$work/clipboard" >&2
    echo "expected:" >&2
    od -c "$expected" >&2
    fail "clipboard as $1 differs from $(basename "$expected")"
}

for _ in $(seq 50); do
    clipboard_as UTF8_STRING >"$work/clipboard"
    cmp -s "$work/clipboard" "$expected" && break
    sleep 0.1
done
cmp -s "$work/clipboard" "$expected" || show_difference UTF8_STRING
# Both UTF-8 forms carry the result's own bytes (a code may begin with the
# first byte of a character alone).
clipboard_as "text/plain;charset=utf-8" >"$work/clipboard"
cmp -s "$work/clipboard" "$expected" || show_difference "text/plain;charset=utf-8"
echo "clipboard holds the expected result"

"$close_helper" "$window" || fail "close request not sent"
wait_for_exit
[[ "$exit_code" == 0 ]] || fail "exit code $exit_code"
