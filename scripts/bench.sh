#!/usr/bin/env bash
# Measures every speed and memory goal in one run and prints, per goal, the figure, the floor it is
# measured against (taken in this same run), their ratio, the ratio the goal asks for and whether it
# holds. Each goal is a file in bench/goals/ (run in name order); exits 1 when any goal fails.
#   scripts/bench.sh            all goals
#   scripts/bench.sh render     only the goal files whose names contain "render"
# SKYGUARD_BENCH_BUILD names the optimised build folder (default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH_BUILD=${SKYGUARD_BENCH_BUILD:-build/default}
export BENCH_BUILD
if [ ! -x "$BENCH_BUILD/skyguard" ] || [ ! -x "$BENCH_BUILD/skyguard_bench" ] ||
   [ ! -x "$BENCH_BUILD/first_frame_probe" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)"
fi
# shellcheck source=../bench/goals/lib.sh
source bench/goals/lib.sh
filter=${1:-}
printf '%-58s %12s %12s %8s  %-10s %s\n' goal figure floor ratio wanted verdict
for file in bench/goals/[0-9]*.sh; do
  [ -n "$filter" ] && [[ "$file" != *"$filter"* ]] && continue
  # shellcheck disable=SC1090
  source "$file"
done
echo "$BENCH_LINES goals measured, $BENCH_FAILS not met"
[ "$BENCH_FAILS" -eq 0 ]
