#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: first the optimised build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build (SKYGUARD_SKIP_ASAN=1 skips the second), and
# the browser build with its phone test (scripts/web-test.sh; SKYGUARD_SKIP_WEB=1 skips it).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
jobs=$(nproc)

run_preset() {
  local preset=$1
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "== $preset: test"
  ctest --preset "$preset" -j"$jobs" --timeout 300
}

run_preset default
if [ "${SKYGUARD_SKIP_RELIABILITY:-0}" != "1" ]; then
  # Short forms; the long ones are scripts/kill-soak.sh N, scripts/fuzz.sh TARGET SECONDS,
  # scripts/soak.sh and scripts/mutate-content.sh 360.
  echo "== reliability: kill harness, fuzzing, soak, content mutations"
  build/default/skyguard_kill_harness --binary build/default/skyguard --kills 50 --seed 1 --max-ms 2000
  scripts/fuzz.sh all 5
  scripts/soak.sh 600
  scripts/mutate-content.sh 40
fi
if [ "${SKYGUARD_SKIP_WEB:-0}" != "1" ]; then
  echo "== web: browser build and phone test"
  scripts/web-test.sh
fi
if [ "${SKYGUARD_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_preset asan
  if [ "${SKYGUARD_SKIP_RELIABILITY:-0}" != "1" ]; then
    scripts/determinism.sh build/default/skyguard build/asan/skyguard
  fi
fi
