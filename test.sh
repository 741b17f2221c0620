#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: first the optimised build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build (SKYGUARD_SKIP_ASAN=1 skips the second), and
# the browser build with its phone test (scripts/web-test.sh; SKYGUARD_SKIP_WEB=1 skips it).
# Each stage prints its wall time ("== stage: N s") and the run ends with all of them, so a slow
# stage shows where it lies.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
timings=()
started=$SECONDS

# stage NAME COMMAND...: runs the command and records how long it took.
stage() {
  local name=$1 t0=$SECONDS
  shift
  "$@"
  local took=$((SECONDS - t0))
  timings+=("$(printf '%-24s %5d s' "$name" "$took")")
  echo "== $name: $took s"
}

build_preset() {
  echo "== $1: configure and build"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j"$jobs"
}

test_preset() {
  echo "== $1: test"
  ctest --preset "$1" -j"$jobs" --timeout 300
}

stage setup ./scripts/setup-deps.sh
stage "default build" build_preset default
stage "default tests" test_preset default
if [ "${SKYGUARD_SKIP_RELIABILITY:-0}" != "1" ]; then
  # Short forms; the long ones are scripts/kill-soak.sh N, scripts/fuzz.sh TARGET SECONDS,
  # scripts/soak.sh and scripts/mutate-content.sh 360.
  echo "== reliability: kill harness, fuzzing, soak, content mutations"
  stage "kill harness" build/default/skyguard_kill_harness --binary build/default/skyguard \
    --kills 50 --seed 1 --max-ms 2000
  stage fuzzing scripts/fuzz.sh all 5
  stage soak scripts/soak.sh 600
  stage "content mutations" scripts/mutate-content.sh 40
fi
if [ "${SKYGUARD_SKIP_WEB:-0}" != "1" ]; then
  echo "== web: browser build and phone test"
  stage web scripts/web-test.sh
fi
if [ "${SKYGUARD_SKIP_ASAN:-0}" != "1" ]; then
  stage "asan build" build_preset asan
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 stage "asan tests" test_preset asan
  if [ "${SKYGUARD_SKIP_RELIABILITY:-0}" != "1" ]; then
    stage determinism scripts/determinism.sh build/default/skyguard build/asan/skyguard
  fi
fi
echo "== stage times on $jobs cores"
printf '  %s\n' "${timings[@]}"
echo "== all: $((SECONDS - started)) s"
