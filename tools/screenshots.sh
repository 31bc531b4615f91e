#!/usr/bin/env bash
# Takes the README's pictures from the real program: the window holding a
# four-part song under Xvfb, and the song's singers' page at phone width in
# headless Chromium. Run after a build:
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR]     (defaults: build docs/images)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$root/docs/images}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
xvfb_pid=
kantilo_pid=
trap '[ -n "$kantilo_pid" ] && kill $kantilo_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

# The pictures show the English interface the README is written in.
export KANTILO_LANGUAGE=en
song=$work/hymn.solfa
"$build/kantilo-cli" import "$root/tests/data/musicxml/hymn.musicxml" "$song" 2>/dev/null

. "$root/tests/e2e/xvfb.sh"
start_xvfb

# No sound card is needed to be seen.
KANTILO_AUDIO_DRIVER=file KANTILO_AUDIO_FILE=/dev/null "$build/kantilo" "$song" >"$work/kantilo.log" 2>&1 &
kantilo_pid=$!
# The window is titled with the song's path.
window=$(wait_window "hymn\.solfa" 30) || { cat "$work/kantilo.log"; echo "no window"; exit 1; }
xdotool windowsize --sync "$window" 1200 720
# The window draws its new size after the resize is known to it.
sleep 1
"$build/tools/kantilo-window-shot" "$window" "$out/window.png"

"$build/kantilo-cli" share "$song" "$work/hymn.html"
# Debian's own Python, which has Selenium.
/usr/bin/python3 "$root/tools/page_shot.py" "$work/hymn.html" "$out/singers_page.png"
echo "$out/window.png $out/singers_page.png"
