#!/usr/bin/env bash
# Runs one end-to-end script up to three times. Driving a real window through
# synthetic X events has timing of its own (focus, mapping, key delivery), and
# a run that lost one of those races says nothing about the program; a fault
# of the program fails all three.
for attempt in 1 2 3; do
    "$@" && exit 0
    echo "attempt $attempt failed"
done
exit 1
