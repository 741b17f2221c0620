# Peak resident memory (/usr/bin/time's %M): a window run of level 8 against the bare-window probe
# on the same display, and a headless run of level 8 against `skyguard --help`, in the same run.
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
if [ ! -x /usr/bin/time ]; then
  goal_missing "peak memory in a window (MB)" "no /usr/bin/time (package time)"
  goal_missing "peak memory headless (MB)" "no /usr/bin/time (package time)"
else
  runs="bench/goals/window-memory-runs.sh $BENCH_BUILD"
  if [ -n "${DISPLAY:-}" ]; then
    read -r probe_kb window_kb < <($runs; echo)
  elif command -v xvfb-run >/dev/null; then
    read -r probe_kb window_kb < <(xvfb-run -a -s "-screen 0 1280x720x24" $runs; echo)
  fi
  if [[ "${window_kb:-}" =~ ^[0-9]+$ ]] && [[ "${probe_kb:-}" =~ ^[0-9]+$ ]]; then
    goal "peak memory in a window (MB)" "$(mb "$window_kb")" "$(mb "$probe_kb")" - 1.5 MB
  else
    goal_missing "peak memory in a window (MB)" "no display, and no xvfb-run"
  fi
  dir=$(mktemp -d)
  headless_kb=$(/usr/bin/time -f '%M' "$BENCH_BUILD/skyguard" --headless --data-dir "$dir" \
    --level 8 --seconds 60 2>&1 >/dev/null | tail -1)
  help_kb=$(/usr/bin/time -f '%M' "$BENCH_BUILD/skyguard" --help 2>&1 >/dev/null | tail -1)
  rm -rf "$dir"
  goal "peak memory headless (MB)" "$(mb "$headless_kb")" "$(mb "$help_kb")" - 2 MB
fi
