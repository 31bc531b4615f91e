#!/usr/bin/env bash
# Crash recovery in the real kantilo under Xvfb: a song given on the command
# line opens without the setup dialog; a typed note reaches the recovery
# file; the program is killed with SIGKILL; started again, it offers the song,
# Return restores it with its own path, Control+S writes it there, and
# kantilo-cli reads the note back.
#   recovery_e2e.sh KANTILO KANTILO_CLI CLIPBOARD_PROBE
set -u
kantilo=$1
cli=$2
clipboard_probe=$3
work=$(mktemp -d)
pid=
trap 'kill -9 $pid 2>/dev/null; kill $xvfb_pid 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work"/out*.log 2>/dev/null; exit 1; }

# The recovery folder lives under the data folder.
export XDG_DATA_HOME="$work/data"
recovery="$XDG_DATA_HOME/kantilo/recovery"
song="$work/hira.solfa"
empty='["","",""]'
printf '{"title": "Hira", "author": "", "key": "C", "tempo": "80", "time_signature": "2/4", "rows": [%s]}\n' \
    "$empty,[\"1\",\"\",\"\"]$(for _ in $(seq 10); do printf ',%s' "$empty"; done)" >"$work/hira.json"
"$cli" save "$work/hira.json" "$song" || fail "kantilo-cli could not write the song"
cp "$song" "$work/as_saved.solfa"

# The soprano cell of the first column, as kantilo-cli reads FILE.
first_soprano() {
    "$cli" show "$1" 2>/dev/null | tr -d '\n ' | sed -n 's/.*"rows":\[\[[^]]*\],\[[^]]*\],\["\([^"]*\)".*/\1/p'
}

# Waits up to 20 s for a recovery file whose first soprano cell reads TEXT.
wait_recovery() {
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        for f in "$recovery"/*.solfa; do
            [ -f "$f" ] && [ "$(first_soprano "$f")" = "$1" ] && return 0
        done
        sleep 0.2
    done
    return 1
}

# 1. The song on the command line: its window, no setup dialog.
"$kantilo" "$song" >"$work/out1.log" 2>&1 &
pid=$!
main=$(wait_window "^$song\$" 20) || fail "the song given on the command line did not open"
xdotool search --onlyvisible --name '^KANTILO$' >/dev/null 2>&1 && fail "a setup dialog was shown"
focus_window "$main" || fail "the main window does not take the keyboard"
xdotool mousemove --window "$main" 200 500 click 1
xdotool key ctrl+Home Down Down
type_cell d d || fail "the first soprano cell does not read d"
wait_recovery d || fail "no recovery file holds the typed note"

# 2. Killed: the user's own file is as it was saved.
kill -9 $pid
wait $pid 2>/dev/null
pid=
cmp -s "$song" "$work/as_saved.solfa" || fail "the song's own file changed without a save"

# 3. Started again: the offer comes first; Return restores.
"$kantilo" >"$work/out2.log" 2>&1 &
pid=$!
offer=$(wait_window '^KANTILO$' 20) || fail "no recovery offer"
focus_window "$offer" || fail "the offer does not take the keyboard"
xdotool key Return
# Restored with its own path, and modified.
main=$(wait_window "^$song\\*\$" 20) || fail "the restored song's window did not open"
focus_window "$main" || fail "the main window does not take the keyboard"
xdotool key ctrl+s
info=$(wait_window '^Info\.$' 20) || fail "saving gave no message"
focus_window "$info" || fail "the message does not take the keyboard"
xdotool key Return
wait_window_gone "$info" || fail "the message stayed open"

[ "$(first_soprano "$song")" = d ] || fail "the saved song does not hold the note: $("$cli" show "$song")"
ls "$recovery"/*.solfa >/dev/null 2>&1 && fail "the recovery file outlived the save"

# 4. Closed cleanly.
focus_window "$main" || fail "the main window does not take the keyboard"
xdotool key ctrl+q
deadline=$((SECONDS + 20))
while kill -0 $pid 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "Control+Q did not end the program"
    sleep 0.1
done
wait $pid
status=$?
pid=
[ $status -eq 0 ] || fail "exit status $status"
ls "$recovery"/*.solfa >/dev/null 2>&1 && fail "a recovery file is left after a clean close"
echo "PASS: command-line open, autosave, SIGKILL, restore with its path, save, read back"
