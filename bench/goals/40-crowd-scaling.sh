# Costs linear in the crowd: the per-unit middle frame (logic and physics, headless) of a crowd
# 12.5 times the content's over that of the content's own (cars, people), and of 80 enemy
# fighters over 8, all from one run of bench/crowd_bench.cpp. Each ratio must lie in 0.8..1.2.
crowd_json=$(mktemp)
if "$BENCH_BUILD/skyguard_bench" --benchmark_filter='BM_Crowd' --benchmark_min_time=1 \
    --benchmark_format=json >"$crowd_json" 2>/dev/null; then
  crowd_figure() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2]: print("%.4f" % b["p50_us_per_unit"])' "$crowd_json" "$1"
  }
  for pair in "cars|BM_CrowdCars/500|BM_CrowdCars/40" "people|BM_CrowdPeople/750|BM_CrowdPeople/60" \
      "fighters|BM_CrowdFighters/80|BM_CrowdFighters/8"; do
    IFS='|' read -r what big small <<<"$pair"
    goal "logic+physics p50 per unit, $what (${big#*/} / ${small#*/})" \
      "$(crowd_figure "$big")" "$(crowd_figure "$small")" 0.8 1.2 us
  done
else
  goal_missing "logic+physics p50 per unit in the crowd" "skyguard_bench failed"
fi
rm -f "$crowd_json"
