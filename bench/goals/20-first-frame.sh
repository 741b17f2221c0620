# The window's first frame, from process start to the first swapped frame, against a bare SDL/GL
# window with the same context (bench/probe/first_frame_probe.cpp) measured in the same run: the
# median of several runs of each, taken turn about.
first_frame_runs() {
  local runs="bench/goals/first-frame-runs.sh $BENCH_BUILD 7"
  if [ -n "${DISPLAY:-}" ]; then $runs
  elif command -v xvfb-run >/dev/null; then xvfb-run -a -s "-screen 0 1280x720x24" $runs
  fi
}
if [ ! -x "$BENCH_BUILD/first_frame_probe" ]; then
  goal_missing "window first frame (ms from start)" "no $BENCH_BUILD/first_frame_probe"
else
  read -r probe_ms game_ms < <(first_frame_runs; echo)
  if [ -n "${game_ms:-}" ] && [ -n "${probe_ms:-}" ]; then
    goal "window first frame (ms from start)" "$game_ms" "$probe_ms" - 1.5 ms
  else
    goal_missing "window first frame (ms from start)" "no display, and no xvfb-run"
  fi
fi
