#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: first the optimised build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build (SKYGUARD_SKIP_ASAN=1 skips the second).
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
if [ "${SKYGUARD_SKIP_ASAN:-0}" != "1" ]; then
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_preset asan
fi
