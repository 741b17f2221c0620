#!/usr/bin/env bash
# Prints "PROBE GAME": the median of RUNS runs each of the bare-window probe's and the game's
# first frame, in milliseconds from process start, taken turn about on one display so both see
# the same load. Run by 20-first-frame.sh (inside xvfb-run when there is no display).
#   first-frame-runs.sh BUILD [RUNS]
set -u
build=$1 runs=${2:-7}
probe=() game=()
dir=$(mktemp -d)
for ((i = 0; i < runs; i++)); do
  p=$("$build/first_frame_probe" 2>/dev/null | sed -n 's/^first frame shown \([0-9.]*\) ms after start$/\1/p')
  g=$("$build/skyguard" --data-dir "$dir/$i" --seconds 0.5 2>&1 |
      sed -n 's/.*first frame shown .* \([0-9.]*\) ms after start$/\1/p')
  [ -n "$p" ] && probe+=("$p")
  [ -n "$g" ] && game+=("$g")
done
rm -rf "$dir"
median() { [ $# -gt 0 ] && printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "$(median "${probe[@]}") $(median "${game[@]}")"
