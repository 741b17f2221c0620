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
status=0
for t in $targets; do
  mkdir -p "$build/corpus/$t"
  log="$build/$t.log"
  # shellcheck disable=SC2046 # one seed folder a word
  if "$build/$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t-" "$@" "$build/corpus/$t" $(seeds "$t") >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs inputs in ${seconds} s, no crash"
  else
    echo "fuzz $t: CRASH, see $log and $build/crashes/"
    grep -E 'ERROR|SUMMARY' "$log" | head -5
    status=1
  fi
done
exit $status
