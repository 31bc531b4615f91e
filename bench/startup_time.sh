#!/usr/bin/env bash
# Time from process start to the song setup dialog on screen, under Xvfb.
#   bench/startup_time.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/kantilo" >/dev/null 2>&1 &
  app=$!
  until xdotool search --onlyvisible --name '^KANTILO$' >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000000 )))
  kill "$app"
  wait "$app" 2>/dev/null || true
done
printf 'start to setup dialog (ms): %s\n' "${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median (ms):", a[int((NR+1)/2)]}'
