#!/usr/bin/env bash
# libFuzzer runs of the readers of outside input (fuzz/targets), built with clang in build/fuzz
# apart from the g++ builds. Seeds come from fuzz/corpus/TARGET and the shipped content the
# target reads; what a run learns is kept in build/fuzz/corpus/TARGET, and a crash leaves its
# input in build/fuzz/crashes/.
# Usage: scripts/fuzz.sh TARGET|all [SECONDS (default 60)] [-- extra libFuzzer flags]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET|all [SECONDS] [-- libFuzzer flags]}
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
[ "${1:-}" = "--" ] && shift
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  CXX=clang++ cmake -S fuzz -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" -j"$(nproc)" >/dev/null
if [ "$target" = all ]; then
  targets=$(cd fuzz/targets && ls fuzz_*.cpp | sed 's/\.cpp$//')
else
  targets=$target
fi
# The shipped files a target reads seed it as well as its own inputs in fuzz/corpus/TARGET.
seeds() {
  [ -d "fuzz/corpus/$1" ] && echo "fuzz/corpus/$1"
  case $1 in
    fuzz_models) echo content/models ;;
    fuzz_clips) echo content/anim ;;
  esac
}
# Readers of JSON get inputs long enough to nest tens of thousands deep, where a reader without
# a depth bound overflows its stack; the binary formats stay short.
max_len() {
  case $1 in
    fuzz_wal | fuzz_daily_reward) echo 65536 ;;
    *) echo 262144 ;;
  esac
}
mkdir -p "$build/crashes"
# One target's run; its verdict goes to $build/$t.verdict, printed in order once all are done.
fuzz_one() {
  local t=$1
  shift
  mkdir -p "$build/corpus/$t"
  local log="$build/$t.log"
  # shellcheck disable=SC2046 # one seed folder a word
  if "$build/$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t-" "$@" "$build/corpus/$t" $(seeds "$t") >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs inputs in ${seconds} s, no crash" >"$build/$t.verdict"
  else
    { echo "fuzz $t: CRASH, see $log and $build/crashes/"
      grep -E 'ERROR|SUMMARY' "$log" | head -5; } >"$build/$t.verdict"
    return 1
  fi
}
# Each target is one single-threaded process: as many run side by side as there are cores, so a
# short run of all of them takes the time of a few, not of every one in turn.
status=0
running=0
for t in $targets; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$t" "$@" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for t in $targets; do cat "$build/$t.verdict"; done
exit $status
