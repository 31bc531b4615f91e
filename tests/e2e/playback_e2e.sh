#!/usr/bin/env bash
# Plays a short song through the real kantilo under Xvfb with FluidSynth's
# "file" audio driver, and listens to what it rendered: the soprano's notes at
# their pitches, the second one a beat after the first.
#   playback_e2e.sh KANTILO SOUND_PROBE TEST_BANK
set -u
kantilo=$1
probe=$2
bank=$3
work=$(mktemp -d)
pid=
trap 'kill $pid $xvfb_pid 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; cat "$work/out.log"; exit 1; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.4; done; sleep 0.4; }

# The test bank alone: a sine, so the pitch reads cleanly.
mkdir -p "$work/root/sf2"
cp "$bank" "$work/root/sf2/tiny.sf2"
KANTILO_RESOURCE_ROOT="$work/root" KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE="$work/out.raw" \
    "$kantilo" >"$work/out.log" 2>&1 &
pid=$!
dialog=$(wait_kantilo_window "-eq 600") || fail "the setup dialog did not appear"
xdotool windowfocus --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
# Accepted as it stands: 2/4, key C, tempo 80 (a beat is 750 ms).
xdotool key --window "$dialog" Return
main=$(wait_kantilo_window "-ge 900") || fail "no main window"
xdotool windowfocus --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
sleep 0.5
xdotool mousemove --window "$main" 200 500 click 1
sleep 0.3
# Soprano: "d" on the first beat, "l" on the second.
keys ctrl+Home Down Down d Return Right Right l Return ctrl+Home
keys ctrl+space
sleep 6
kill -0 $pid 2>/dev/null || fail "the program ended"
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
