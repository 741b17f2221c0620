#!/usr/bin/env bash
# Soak: autoplay headless for GAME_SECONDS of game time (default 3600), sampling resident memory,
# live scene objects and running routines every minute of game time; fails when any of them
# keeps growing: the highest sample of the last quarter of the run may not exceed the highest of
# the second quarter by more than 10 % plus a small allowance.
# Usage: scripts/soak.sh [GAME_SECONDS] [BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
binary=${2:-./build/default/skyguard}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
"$binary" --headless --seconds "$seconds" --data-dir "$work/data" --stats-every 60 >"$work/out.txt" 2>&1
wall=$(( $(date +%s) - start ))
grep ' stats ' "$work/out.txt" >"$work/stats.txt" || true
awk -v seconds="$seconds" -v wall="$wall" '
  function value(name,   i, kv) {
    for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == name) return kv[2] + 0 }
    return 0
  }
  { n++; rss[n] = value("rss_kb"); obj[n] = value("objects"); rt[n] = value("routines") }
  function peak(a, from, to,   i, m) { m = 0; for (i = from; i <= to; ++i) if (a[i] > m) m = a[i]; return m }
  function check(name, a, slack,   early, late) {
    early = peak(a, int(n / 4) + 1, int(n / 2)); late = peak(a, int(3 * n / 4) + 1, n)
    printf "  %-9s second quarter peak %d, last quarter peak %d\n", name, early, late
    if (late > early * 1.10 + slack) { bad = bad " " name }
  }
  END {
    if (n < 8) { print "soak: only " n " samples; the run did not get far"; exit 1 }
    printf "soak: %d s of game time in %d s, %d samples\n", seconds, wall, n
    check("rss_kb", rss, 8192); check("objects", obj, 20); check("routines", rt, 10)
    if (bad != "") { print "soak: still growing:" bad; exit 1 }
    print "soak: flat"
  }' "$work/stats.txt"
