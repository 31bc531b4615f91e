#!/usr/bin/env bash
# The real program under Xvfb: it starts on a machine without a sound card,
# renders into a file with the "file" audio driver, and refuses to start
# without any bank. (There is no window manager here to close the window
# politely, so a running program is ended with SIGTERM.)
#   sound_startup_e2e.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb
xvfb=$xvfb_pid
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
fail() { echo "FAIL: $*"; exit 1; }

# 1. Default drivers: no sound card here; the program still runs.
"$build/kantilo" >"$work/out1" 2>"$work/err1" &
app=$!
why=$(accept_setup) || fail "$why: $(cat "$work/err1")"
wait_kantilo_window "-ge 900" >/dev/null || fail "no main window"
kill -0 $app 2>/dev/null || fail "the program ended after the setup dialog: $(cat "$work/err1")"
kill $app
wait $app 2>/dev/null
echo "ok: starts without a sound card"

# 2. The file driver renders into the named file.
KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE="$work/out.wav" "$build/kantilo" \
  >"$work/out2" 2>"$work/err2" &
app=$!
why=$(accept_setup) || fail "$why: $(cat "$work/err2")"
wait_kantilo_window "-ge 900" >/dev/null || fail "no main window with the file driver"
# The driver renders in real time: wait for a second of sound.
deadline=$((SECONDS + 30))
until [ "$(stat -c %s "$work/out.wav" 2>/dev/null || echo 0)" -gt 44100 ]; do
  [ $SECONDS -lt $deadline ] || break
  sleep 0.1
done
kill -0 $app 2>/dev/null || fail "the program ended with the file driver: $(cat "$work/err2")"
kill $app
wait $app 2>/dev/null
size=$(stat -c %s "$work/out.wav" 2>/dev/null || echo 0)
[ "$size" -gt 44100 ] || fail "the file driver wrote $size bytes"
echo "ok: the file driver wrote $size bytes"

# 3. No bank at all: a clear message and status 1.
mkdir -p "$work/root/sf2"
KANTILO_RESOURCE_ROOT="$work/root" "$build/kantilo" >"$work/out3" 2>"$work/err3" &
app=$!
why=$(accept_setup) || fail "$why: $(cat "$work/err3")"
# The reason reaches standard error before the box opens.
deadline=$((SECONDS + 30))
until grep -q "banque de sons" "$work/err3" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "no message without banks: $(cat "$work/err3")"
  sleep 0.1
done
# Then the box; Return closes it and the program ends.
box=$(wait_window '^Erreur$' 30) || fail "no error box without banks"
focus_window "$box" || fail "the error box did not take the focus"
xdotool key Return
deadline=$((SECONDS + 30))
while kill -0 $app 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the program did not end after its error box"
  sleep 0.1
done
wait $app
status=$?
[ $status -eq 1 ] || fail "exit status $status without banks"
grep -q "banque de sons" "$work/err3" || fail "stderr does not name the missing banks: $(cat "$work/err3")"
grep -q "$work/root/sf2" "$work/err3" || fail "stderr does not name the folder"
echo "ok: refuses to start without banks"
