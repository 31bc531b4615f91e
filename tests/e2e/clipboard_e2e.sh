#!/usr/bin/env bash
# The clipboard keys in the real kantilo under Xvfb: typing into the grid,
# Control+C, Control+V from another program's clipboard, Control+Shift+C and
# Delete, read back through the X clipboard.
set -u
kantilo=$1
probe=$2
work=$(mktemp -d)
holder_pid=
trap 'kill $pid $holder_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }


# One key at a time, each given time to land: an edit opened by one key must
# be open before the next arrives.
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; sleep 0.4; }
clipboard() { "$probe" get | od -c | sed 's/^[0-9]* *//' | tr -s ' ' | tr -d '\n'; }
expect_clipboard() {
    local want got
    want=$(printf "$1" | od -c | sed 's/^[0-9]* *//' | tr -s ' ' | tr -d '\n')
    got=$(clipboard)
    [ "$got" = "$want" ] || fail "$2: clipboard holds '$got', expected '$want'"
}

"$kantilo" >"$work/out.log" 2>&1 &
pid=$!
dialog=$(wait_kantilo_window "-eq 600") || fail "the setup dialog did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
xdotool key --window "$dialog" Return
main=$(wait_kantilo_window "-ge 900") || fail "no main window"
xdotool windowfocus --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
sleep 0.5
# Into the grid (below the form), then to its first cell and the soprano row.
xdotool mousemove --window "$main" 200 500 click 1
sleep 0.3
keys ctrl+Home Down Down

# Sol-fa starts an edit; "x" is refused by the voice editor.
keys d Return Right Right s x Return
keys Left Left shift+Right shift+Right ctrl+c
expect_clipboard 'd\t:\ts\n' "copy of soprano d : s"

# Paste from another program: "F" is refused in a voice row, "la" accepted.
"$probe" set 'm\t\tF\nla\n' &
holder_pid=$!
sleep 0.5
keys Down Left Left ctrl+v
keys shift+Right shift+Right shift+Down ctrl+shift+c
expect_clipboard 'm\t:\t\nla\t:\t\n' "paste into alto and tenor"

# Delete clears the beat cells and keeps the separators.
keys Delete ctrl+c
expect_clipboard '\t:\t\n\t:\t\n' "Delete over the pasted cells"

kill -0 $pid 2>/dev/null || fail "the program ended"
echo "PASS: typing, Control+C, Control+V, Control+Shift+C and Delete in the real program"
