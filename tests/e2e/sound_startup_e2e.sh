#!/usr/bin/env bash
# The real program under Xvfb: it starts on a machine without a sound card,
# renders into a file with the "file" audio driver, and refuses to start
# without any bank. (There is no window manager here to close the window
# politely, so a running program is ended with SIGTERM.)
#   sound_startup_e2e.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1600x1200x24 >/dev/null 2>&1 &
xvfb=$!
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
export DISPLAY=$display
sleep 1
fail() { echo "FAIL: $*"; exit 1; }

wait_window() { # NAME-REGEX SECONDS -> window id
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Accepts the setup dialog with Enter and gives the main window's id.
accept_setup() {
  local dialog
  dialog=$(wait_window '^KANTILO$' 20) || fail "no setup dialog"
  xdotool windowfocus "$dialog" 2>/dev/null
  sleep 0.3
  xdotool key Return
  sleep 2
}

# 1. Default drivers: no sound card here; the program still runs.
"$build/kantilo" >"$work/out1" 2>"$work/err1" &
app=$!
accept_setup
wait_window '^KANTILO$' 10 >/dev/null || fail "no main window"
kill -0 $app 2>/dev/null || fail "the program ended after the setup dialog: $(cat "$work/err1")"
kill $app
wait $app 2>/dev/null
echo "ok: starts without a sound card"

# 2. The file driver renders into the named file.
KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE="$work/out.wav" "$build/kantilo" \
  >"$work/out2" 2>"$work/err2" &
app=$!
accept_setup
sleep 1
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
accept_setup
box=$(wait_window '^Erreur$' 10) || fail "no error box without banks"
xdotool windowfocus "$box" 2>/dev/null
sleep 0.3
xdotool key Return
wait $app
status=$?
[ $status -eq 1 ] || fail "exit status $status without banks"
grep -q "banque de sons" "$work/err3" || fail "stderr does not name the missing banks: $(cat "$work/err3")"
grep -q "$work/root/sf2" "$work/err3" || fail "stderr does not name the folder"
echo "ok: refuses to start without banks"
