# The physics layer against bare Bullet: the same city (buildings, walking bodies, a flying hero,
# rays) stepped through Rigidbody/Collider/Physics and through a bare Bullet world, alternately in
# one loop so machine noise hits both alike (BM_PhysicsLayerOverhead). The figure is our step, the
# floor the bare one, both in microseconds: the medians of five repetitions.
physics_layer() {
  "$BENCH_BUILD/skyguard_bench" --benchmark_filter='^BM_PhysicsLayerOverhead$' \
    --benchmark_min_time=1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json 2>/dev/null |
    awk '
      /"aggregate_name": "median"/ { median = 1 }
      median && /"ours_us"/ { gsub(/[",]/, ""); ours = $2 }
      median && /"bare_us"/ { gsub(/[",]/, ""); bare = $2 }
      median && /^ *}/ { median = 0 }
      END { if (ours != "" && bare != "") printf "%.1f %.1f\n", ours, bare }'
}
read -r layer_us bare_us <<<"$(physics_layer)" || true
if [ -n "${layer_us:-}" ] && [ -n "${bare_us:-}" ]; then
  goal "physics layer vs bare Bullet (us a step)" "$layer_us" "$bare_us" - 1.05 us
else
  goal_missing "physics layer vs bare Bullet (us a step)" "the benchmark did not run"
fi
