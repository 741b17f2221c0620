# Headless speed in times real time: two runs of the same seed that differ only in game seconds,
# so start-up (content check, store, scene build) cancels out of the difference.
headless_speed() {
  local short=60 long=$1; shift
  local t0 t1 t2 dir
  dir=$(mktemp -d)
  t0=$(date +%s.%N)
  "$BENCH_BUILD/skyguard" --headless --data-dir "$dir/a" --seed 5 --seconds "$short" "$@" >/dev/null 2>&1 || { rm -rf "$dir"; echo ""; return; }
  t1=$(date +%s.%N)
  "$BENCH_BUILD/skyguard" --headless --data-dir "$dir/b" --seed 5 --seconds "$long" "$@" >/dev/null 2>&1 || { rm -rf "$dir"; echo ""; return; }
  t2=$(date +%s.%N)
  rm -rf "$dir"
  awk -v a="$t0" -v b="$t1" -v c="$t2" -v s="$short" -v l="$long" \
    'BEGIN { w = (c - b) - (b - a); if (w <= 0) w = 1e-3; printf "%.0f\n", (l - s) / w }'
}
for run in "level 8|--level 8" "autoplay from start|"; do
  name=${run%%|*}
  # shellcheck disable=SC2086
  speed=$(headless_speed 660 ${run#*|})
  if [ -n "$speed" ]; then goal "headless $name (x real time)" "$speed" 1 1000 - x
  else goal_missing "headless $name (x real time)" "the game exited with an error"; fi
done
