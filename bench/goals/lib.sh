# Shared by scripts/bench.sh and every goal file in bench/goals/.
# A goal line is a figure measured against a floor measured in the same run; the goal holds when
# figure/floor lies between LOW and HIGH ("-" leaves that side open).
#   goal NAME FIGURE FLOOR LOW HIGH UNIT
# e.g. goal "headless level 8 speed (x real time)" 1180 1 1000 - x
BENCH_FAILS=0
BENCH_LINES=0

goal() {
  local name=$1 figure=$2 floor=$3 low=$4 high=$5 unit=${6:-}
  local verdict
  verdict=$(awk -v f="$figure" -v fl="$floor" -v lo="$low" -v hi="$high" 'BEGIN {
    if (fl == 0 || f == "" || fl == "") { print "nan FAIL"; exit }
    r = f / fl; ok = 1
    if (lo != "-" && r < lo) ok = 0
    if (hi != "-" && r > hi) ok = 0
    printf "%.3f %s\n", r, ok ? "ok" : "FAIL" }')
  local ratio=${verdict% *} mark=${verdict#* }
  local want
  if [ "$low" = "-" ]; then want="<= $high"; elif [ "$high" = "-" ]; then want=">= $low"; else want="$low..$high"; fi
  printf '%-58s %12s %12s %8s  %-10s %s\n' "$name" "$figure$unit" "$floor$unit" "$ratio" "$want" "$mark"
  BENCH_LINES=$((BENCH_LINES + 1))
  [ "$mark" = ok ] || BENCH_FAILS=$((BENCH_FAILS + 1))
}

# A goal that could not be measured at all (no display, a tool missing) says so and counts as failed.
goal_missing() {
  printf '%-58s %s\n' "$1" "not measured: $2"
  BENCH_LINES=$((BENCH_LINES + 1))
  BENCH_FAILS=$((BENCH_FAILS + 1))
}
