#!/usr/bin/env bash
# The clipboard keys in the real kantilo under Xvfb: typing into the grid,
# Control+C, Control+V from another program's clipboard, Control+Shift+C and
# Delete, read back through the X clipboard.
#   clipboard_e2e.sh KANTILO CLIPBOARD_PROBE
set -u
kantilo=$1
clipboard_probe=$2
work=$(mktemp -d)
pid=
holder_pid=
trap 'kill $pid $holder_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }

"$kantilo" >"$work/out.log" 2>&1 &
pid=$!
why=$(accept_setup) || fail "$why"
why=$(enter_grid) || fail "$why"

# Sol-fa starts an edit; "x" is refused by the voice editor.
type_cell d d || fail "the first soprano cell does not read d"
xdotool key Right Right
type_cell s s x || fail "the second soprano cell does not read s"
xdotool key Left Left shift+Right shift+Right
wait_clipboard 'd\t:\ts\n' ctrl+c || fail "copy of soprano d : s"

# Paste from another program: "F" is refused in a voice row, "la" accepted.
"$clipboard_probe" set 'm\t\tF\nla\n' &
holder_pid=$!
wait_clipboard 'm\t\tF\nla\n' || fail "the other program does not hold the clipboard"
xdotool key Down Left Left ctrl+v shift+Right shift+Right shift+Down
wait_clipboard 'm\t:\t\nla\t:\t\n' ctrl+shift+c || fail "paste into alto and tenor"

# Delete clears the beat cells and keeps the separators.
xdotool key Delete
wait_clipboard '\t:\t\n\t:\t\n' ctrl+c || fail "Delete over the pasted cells"

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "PASS: typing, Control+C, Control+V, Control+Shift+C and Delete in the real program"
