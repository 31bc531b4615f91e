#!/usr/bin/env bash
# Starts the real kantilo under Xvfb: the setup dialog appears first; Escape
# ends the process with status 0 and no main window; Enter gives the main
# window titled "KANTILO".
set -u
kantilo=$1
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*"; exit 1; }

# 1. Escape on the setup dialog.
"$kantilo" >"$work/out1.log" 2>&1 &
pid=$!
dialog=$(wait_kantilo_window "-eq 600") || fail "the setup dialog did not appear"
focus_window "$dialog" || fail "the setup dialog did not take the focus"
xdotool key Escape
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "Escape did not end the process"; }
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status after Escape"
grep -q . "$work/out1.log" && cat "$work/out1.log"

# 2. Enter on the setup dialog gives the main window.
"$kantilo" >"$work/out2.log" 2>&1 &
pid=$!
why=$(accept_setup) || fail "$why (second run)"
main=$(wait_kantilo_window "-ge 900") || { cat "$work/out2.log"; kill $pid; fail "no main window titled KANTILO after Enter"; }
kill -0 $pid 2>/dev/null || fail "the program ended after Enter"
kill $pid
wait $pid 2>/dev/null
echo "PASS: setup dialog, Escape (status 0), Enter gives the main window $main"
