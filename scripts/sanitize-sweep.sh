#!/usr/bin/env bash
# Sanitizer sweep, on demand (not part of ./test.sh): builds the ThreadSanitizer and the
# AddressSanitizer presets, runs the window tests under each, then RUNS window runs of levels
# 17-19 under each on Xvfb with SDL's disk audio driver, half of them autoplays and half a script
# that presses OK and walks. Every sanitizer report is kept; the sweep fails on any report, crash
# or hang.
# Usage: scripts/sanitize-sweep.sh [RUNS]   (RUNS per sanitizer, default 50)
# SWEEP_PRESETS="tsan asan"  which builds; SWEEP_JOBS=3  window runs at once;
# SWEEP_SECONDS=40  game seconds a run; SWEEP_SKIP_TESTS=1  no window tests;
# SWEEP_SKIP_BUILD=1  use the builds as they are; SWEEP_OUT=DIR  where reports and logs go;
# LP_NUM_THREADS=2  llvmpipe's rasteriser threads a run (three runs share the machine).
set -uo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${1:-50}
presets=${SWEEP_PRESETS:-tsan asan}
jobs=${SWEEP_JOBS:-3}
seconds=${SWEEP_SECONDS:-40}
out=${SWEEP_OUT:-$(mktemp -d /tmp/sanitize-sweep.XXXXXX)}
mkdir -p "$out"
# A run that does not end in this long counts as a hang.
run_limit=${SWEEP_RUN_LIMIT:-900}

command -v xvfb-run >/dev/null || { echo "sanitize-sweep: xvfb-run is missing (package xvfb)"; exit 1; }

# The first OK press comes at 14 s, as in a plain build's run; the dialog opens later in a
# sanitizer build, so the press is repeated every 2 s until it lands (a press on a button that is
# not up only logs a line). W is held from 15 s, so the robot walks as soon as the level runs.
script="$out/ok-and-walk.jsonl"
{
  echo '{"t": 14, "press": "ObjectiveOkButton"}'
  echo '{"t": 15, "key": "W", "down": true}'
  for ((t = 16; t <= 120; t += 2)); do echo "{\"t\": $t, \"press\": \"ObjectiveOkButton\"}"; done
} >"$script"

# Sanitizer options for one run: reports go to files named after the run. Each variable is one
# word (options joined by colons): the words are split when handed to env.
sanitizer_env() {
  local preset=$1 log=$2
  case $preset in
    tsan)
      echo "TSAN_OPTIONS=suppressions=$root/scripts/tsan.supp:log_path=$log:second_deadlock_stack=1:history_size=4:exitcode=66"
      ;;
    asan)
      echo "ASAN_OPTIONS=detect_leaks=0:log_path=$log UBSAN_OPTIONS=print_stacktrace=1:log_path=$log"
      ;;
  esac
}

# One window run; prints "exit CODE" into its own status file.
run_one() {
  local preset=$1 n=$2 level=$3 mode=$4
  local name="$preset-run$n-level$level-$mode"
  local data
  data=$(mktemp -d "$out/data.XXXXXX")
  local args=(--data-dir "$data" --level "$level" --seconds "$seconds")
  if [ "$mode" = script ]; then args+=(--script "$script"); else args+=(--autoplay); fi
  local attempt rc
  for attempt in 1 2 3; do
    # shellcheck disable=SC2046
    env $(sanitizer_env "$preset" "$out/$name.report") \
      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
      xvfb-run -a -s "-screen 0 1280x720x24" \
      timeout -k 10 "$run_limit" "build/$preset/skyguard" "${args[@]}" \
      >"$out/$name.log" 2>&1
    rc=$?
    # xvfb-run -a can lose the race for a display number to a run started beside it.
    grep -q "Xvfb failed to start" "$out/$name.log" || break
    sleep $((attempt * 2))
  done
  rm -rf "$data"
  echo "$rc" >"$out/$name.status"
}

status=0
for preset in $presets; do
  if [ "${SWEEP_SKIP_BUILD:-0}" != "1" ]; then
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j4 >"$out/$preset-build.log" 2>&1 ||
      { echo "sanitize-sweep: the $preset build failed (see $out/$preset-build.log)"; exit 1; }
  fi

  test_reports=0
  if [ "${SWEEP_SKIP_TESTS:-0}" != "1" ]; then
    echo "== $preset: window tests"
    # shellcheck disable=SC2046
    env $(sanitizer_env "$preset" "$out/$preset-tests.report") LP_NUM_THREADS="${LP_NUM_THREADS:-2}" \
      ctest --preset "$preset" -R Window -j"$jobs" --timeout 900 >"$out/$preset-tests.log" 2>&1
    test_rc=$?
    test_reports=$(find "$out" -maxdepth 1 -name "$preset-tests.report*" | wc -l)
    echo "$preset window tests: ctest exit $test_rc, $test_reports sanitizer reports"
    [ "$test_rc" = 0 ] && [ "$test_reports" = 0 ] || status=1
  fi

  echo "== $preset: $runs window runs of levels 17-19, $jobs at once"
  for ((n = 1; n <= runs; ++n)); do
    level=$((17 + (n - 1) % 3))
    mode=$([ $(((n - 1) / 3 % 2)) = 0 ] && echo autoplay || echo script)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    run_one "$preset" "$n" "$level" "$mode" &
    sleep 1
  done
  wait

  crashes=0 hangs=0 reported=0
  for s in "$out/$preset"-run*.status; do
    name=$(basename "$s" .status)
    rc=$(cat "$s")
    reports=$(find "$out" -maxdepth 1 -name "$name.report*" | wc -l)
    what=""
    if [ "$reports" != 0 ]; then reported=$((reported + 1)); what="$what $reports report(s)"; fi
    # A sanitizer catches a fault itself and reports it; that is a crash all the same.
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then hangs=$((hangs + 1)); what="$what hang";
    elif [ "$rc" -ge 128 ] || { [ "$rc" != 0 ] && [ "$reports" = 0 ]; } ||
      cat "$out/$name.report"* 2>/dev/null | grep -q "SEGV\|deadly signal"; then
      crashes=$((crashes + 1)); what="$what crash (exit $rc)"; fi
    [ -n "$what" ] && echo "  $name:$what (log $out/$name.log)"
  done
  total_reports=$(find "$out" -maxdepth 1 -name "$preset-run*.report*" | wc -l)
  echo "$preset: $runs runs, $reported with sanitizer reports ($total_reports reports), $crashes crashes, $hangs hangs"
  [ "$reported" = 0 ] && [ "$crashes" = 0 ] && [ "$hangs" = 0 ] || status=1
done

echo "sanitize-sweep: reports and logs in $out"
exit $status
