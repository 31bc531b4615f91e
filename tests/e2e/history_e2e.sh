#!/usr/bin/env bash
# Undo, redo and the save question in the real kantilo under Xvfb: a paste
# marks the title as modified, Ctrl+Z and Ctrl+Shift+Z take the mark away and
# back, Ctrl+Q asks first; Escape keeps the window, Enter saves through the
# save dialog and the program ends; the file holds the song.
#   history_e2e.sh KANTILO KANTILO_CLI CLIPBOARD_PROBE
set -u
kantilo=$1
cli=$2
clipboard_probe=$3
work=$(mktemp -d)
pid=
holder_pid=
trap 'kill $pid $holder_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }

cd "$work"
KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE="$work/out.raw" "$kantilo" >"$work/out.log" 2>&1 &
pid=$!
dialog=$(wait_kantilo_window "-eq 600") || fail "the setup dialog did not appear"
focus_window "$dialog"
# The title field has the focus; a song without a title cannot be saved.
xdotool type --delay 50 "Hira"
xdotool key Return
wait_window_gone "$dialog" || fail "the setup dialog stayed open"

# Another program holds "d" on the clipboard; it is pasted on the soprano's
# first cell.
"$clipboard_probe" set 'd' &
holder_pid=$!
wait_clipboard 'd' || fail "the probe does not hold the clipboard"
main=$(enter_grid) || fail "$main"
xdotool key ctrl+v
wait_window '^KANTILO\*$' >/dev/null || fail "the paste did not mark the title"
xdotool key ctrl+z
wait_kantilo_window "-ge 900" >/dev/null || fail "Ctrl+Z did not clear the mark"
xdotool key ctrl+shift+z
wait_window '^KANTILO\*$' >/dev/null || fail "Ctrl+Shift+Z did not bring the mark back"

# Ctrl+Q asks; Escape answers Annuler and the window stays.
xdotool key ctrl+q
box=$(wait_kantilo_window "-lt 900") || fail "Ctrl+Q did not ask about the unsaved song"
focus_window "$box"
xdotool key Escape
wait_window_gone "$box" || fail "Escape did not close the question"
kill -0 $pid 2>/dev/null || fail "Annuler ended the program"

# Ctrl+Q again; Enter answers Enregistrer, the song has no file yet.
focus_window "$main"
xdotool key ctrl+q
box=$(wait_kantilo_window "-lt 900") || fail "the second Ctrl+Q did not ask"
focus_window "$box"
xdotool key Return
save=$(wait_window '^Enregistrer sous$') || fail "no save dialog"
focus_window "$save"
xdotool key ctrl+a
xdotool type --delay 20 "$work/hira.solfa"
xdotool key Return
info=$(wait_window '^Info\.$') || fail "no confirmation of the save"
focus_window "$info"
xdotool key Return
for _ in $(seq 150); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "the program did not end after saving"
wait $pid
status=$?
pid=
[ $status -eq 0 ] || fail "exit status $status"

"$cli" show "$work/hira.solfa" >"$work/show.json" || fail "kantilo-cli show refused the file"
grep -q '"title": "Hira"' "$work/show.json" || fail "title not saved: $(cat "$work/show.json")"
# One 2/4 measure: the soprano row (the third) reads d, :, "".
grep -qF '"rows": [["", "", ""], ["1", "", ""], ["d", ":", ""], ' "$work/show.json" ||
    fail "the soprano's first cell is not d: $(cat "$work/show.json")"
echo "PASS: paste, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Q with Annuler then Enregistrer, file read back"
