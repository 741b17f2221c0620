#!/usr/bin/env bash
# The same --seed and --script give a byte-identical --trace in every build: runs each given
# binary (default: the default and the sanitizer build) on one scripted level and compares.
# Usage: scripts/determinism.sh [BINARY...]
set -euo pipefail
cd "$(dirname "$0")/.."
binaries=("$@")
[ ${#binaries[@]} -eq 0 ] && binaries=(build/default/skyguard build/asan/skyguard)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/script.jsonl" <<'SCRIPT'
{"t": 15, "press": "ObjectiveOkButton"}
{"t": 15.5, "key": "W", "down": true}
{"t": 17.5, "press": "RocketButton"}
{"t": 18.5, "hold": "FireButton"}
{"t": 22.5, "release": "FireButton"}
{"t": 23.5, "key": "W", "down": false}
{"t": 28.5, "press": "RocketButton"}
SCRIPT
first=""
for i in "${!binaries[@]}"; do
  b=${binaries[$i]}
  rm -rf "$work/data"
  ASAN_OPTIONS=detect_leaks=0 "$b" --headless --level 1 --seconds 40 --seed 77 \
    --data-dir "$work/data" --script "$work/script.jsonl" --trace "$work/trace-$i.jsonl" >/dev/null 2>&1
  if [ -z "$first" ]; then
    first="$work/trace-$i.jsonl"
  elif ! cmp -s "$first" "$work/trace-$i.jsonl"; then
    echo "determinism: ${binaries[0]} and $b traced differently:"
    diff "$first" "$work/trace-$i.jsonl" | head -5
    exit 1
  fi
done
echo "determinism: ${#binaries[@]} builds, $(wc -l <"$first") identical trace lines"
