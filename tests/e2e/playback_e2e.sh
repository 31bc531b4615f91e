#!/usr/bin/env bash
# Plays a short song through the real kantilo under Xvfb with FluidSynth's
# "file" audio driver, and listens to what it rendered: the soprano's notes at
# their pitches, the second one a beat after the first.
#   playback_e2e.sh KANTILO SOUND_PROBE TEST_BANK CLIPBOARD_PROBE
set -u
kantilo=$1
probe=$2
bank=$3
clipboard_probe=$4
work=$(mktemp -d)
pid=
trap 'kill $pid $xvfb_pid 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }
# Bytes of rendered sound: 44,100 frames a second, two 16-bit channels.
rendered() { stat -c %s "$work/out.raw" 2>/dev/null || echo 0; }

# The test bank alone: a sine, so the pitch reads cleanly.
mkdir -p "$work/root/sf2"
cp "$bank" "$work/root/sf2/tiny.sf2"
KANTILO_RESOURCE_ROOT="$work/root" KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE="$work/out.raw" \
    "$kantilo" >"$work/out.log" 2>&1 &
pid=$!
# Accepted as it stands: 2/4, key C, tempo 80 (a beat is 750 ms).
why=$(accept_setup) || fail "$why"
why=$(enter_grid) || fail "$why"
# Soprano: "d" on the first beat, "l" on the second.
type_cell d d || fail "the first soprano cell does not read d"
xdotool key Right Right
type_cell l l || fail "the second soprano cell does not read l"
xdotool key ctrl+Home
# The two notes last 1.5 s; the file driver renders in real time, so once it
# holds 4 s more than when Play was pressed the performance is in it.
before=$(rendered)
xdotool key ctrl+space
deadline=$((SECONDS + 60))
until [ "$(rendered)" -ge $((before + 4 * 44100 * 4)) ]; do
    [ $SECONDS -lt $deadline ] || fail "the file driver stopped rendering"
    kill -0 $pid 2>/dev/null || fail "the program ended"
    sleep 0.2
done
kill $pid
wait $pid 2>/dev/null
pid=

"$probe" "$work/out.raw" >"$work/windows.txt" || fail "the rendered file could not be read"
# The first 50 ms stretch that sounds at a pitch, within a few percent.
first_at() {
    awk -v want="$1" '$2 > 800 { d = $3 - want; if (d < 0) d = -d; if (d <= want * 0.03) { print $1; exit } }' \
        "$work/windows.txt"
}
onset1=$(first_at 261.63)
onset2=$(first_at 440.0)
[ -n "$onset1" ] || fail "no C4 (261.6 Hz) in the rendered sound"
[ -n "$onset2" ] || fail "no A4 (440 Hz) in the rendered sound"
loud_before=$(awk -v t="$onset1" '$1 < t - 100 && $2 > 800' "$work/windows.txt" | wc -l)
[ "$loud_before" -eq 0 ] || fail "sound before the first note"
gap=$(awk -v a="$onset1" -v b="$onset2" 'BEGIN { print b - a }')
within() { awk -v v="$1" -v want="$2" -v tol="$3" 'BEGIN { d = v - want; if (d < 0) d = -d; exit !(d <= tol) }'; }
within "$gap" 750 60 || fail "A4 came $gap ms after C4, not 750 ms (one beat at tempo 80)"
echo "PASS: C4 at ${onset1} ms, A4 ${gap} ms later, rendered by the real program"
