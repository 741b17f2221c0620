#!/usr/bin/env bash
# Prints "PROBE GAME": the peak resident memory in KB of the bare-window probe and of a window
# run of level 8 with the autoplay, one after the other on one display. Run by 25-memory.sh
# (inside xvfb-run when there is no display).
#   window-memory-runs.sh BUILD
set -u
build=$1
dir=$(mktemp -d)
peak_kb() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
echo "$(peak_kb "$build/first_frame_probe" --frames 60) $(peak_kb "$build/skyguard" \
  --data-dir "$dir" --level 8 --seconds 30 --autoplay)"
rm -rf "$dir"
