#!/usr/bin/env bash
# The kill harness at length: N SIGKILLs (default 1000) of the headless autopilot at random
# moments, each followed by the store's integrity check and the checks for lost values and torn
# credits (tests/reliability/KillHarness.cpp). Builds the default preset first if needed.
# Usage: scripts/kill-soak.sh [N] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
seed=${2:-$RANDOM}
if [ ! -x build/default/skyguard_kill_harness ] || [ ! -x build/default/skyguard ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)" --target skyguard skyguard_kill_harness
fi
echo "kill soak: $kills kills, seed $seed"
build/default/skyguard_kill_harness --binary build/default/skyguard --kills "$kills" --seed "$seed"
