# Routines and events against plain calls measured in the same run (bench/core_bench.cpp): a
# frame resuming 10,000 next-frame routines over 10,000 std::function calls, and an event raised
# to 52 subscribers over a vector of std::function calling the same subscribers. Medians of five.
core_json=$(mktemp)
if "$BENCH_BUILD/skyguard_bench" \
    --benchmark_filter='BM_Resume10000Routines|BM_Baseline10000Functions|BM_EventRaise52Subscribers|BM_BaselineFunctionVector52' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$core_json" 2>/dev/null; then
  core_median() {
    python3 -c 'import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2] + "_median": print("%.3f" % b["real_time"])' "$core_json" "$1"
  }
  goal "10,000 routine resumes / 10,000 calls" \
    "$(core_median BM_Resume10000Routines)" "$(core_median BM_Baseline10000Functions)" - 1.5 us
  goal "event raise to 52 subscribers / vector of std::function" \
    "$(core_median BM_EventRaise52Subscribers)" "$(core_median BM_BaselineFunctionVector52)" - 1.05 ns
else
  goal_missing "routines and events" "skyguard_bench failed"
fi
rm -f "$core_json"
