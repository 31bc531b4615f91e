#!/usr/bin/env bash
# Runs one end-to-end script up to ATTEMPTS times (default 3). Driving a real
# window through synthetic X events has timing of its own (focus, mapping, key
# delivery), and a run that lost one of those races says nothing about the
# program; a fault of the program fails every attempt.
attempts=${ATTEMPTS:-3}
for ((attempt = 1; attempt <= attempts; attempt++)); do
    "$@" && exit 0
    echo "attempt $attempt failed"
done
exit 1
