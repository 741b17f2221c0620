# Render submission (building and issuing a frame's draw calls, the shadow map included) p95 at
# 1280x720 with shadows, in a window under Xvfb on the software rasteriser: level 8 playing
# itself. The floor is the frame's 5 ms budget for submission. Measured on the host as it is,
# then again beside a nice'd parallel build of a scratch copy of this tree, the load the budget
# must hold under. The p95 without shadows is printed for information.
render_p95() {
  local dir out
  dir=$(mktemp -d)
  out=$(xvfb-run -a -s "-screen 0 1280x720x24" "$BENCH_BUILD/skyguard" --data-dir "$dir" \
    --level 8 --autoplay --bench-frames "${SKYGUARD_RENDER_FRAMES:-400}" --bench-after 8 "$@" \
    2>/dev/null) || true
  rm -rf "$dir"
  # "... | render p50 A p95 B p99 ..." of the summary line
  sed -n 's/.*| render p50 [0-9.]* p95 \([0-9.]*\) .*/\1/p' <<<"$out" | head -n 1
}

# A build of a copy of the tree in a folder of its own (never build/default), at the lowest
# priority, on every core; it keeps compiling well past one measurement.
start_build_load() {
  load_dir=$(mktemp -d)
  git ls-files -z | tar --null -T - -cf - 2>/dev/null | tar -xf - -C "$load_dir" || true
  cmake -S "$load_dir" -B "$load_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null 2>&1 || true
  setsid nice -n 19 cmake --build "$load_dir/build" -j"$(nproc)" >/dev/null 2>&1 &
  load_pid=$!
  sleep "${SKYGUARD_LOAD_WARMUP:-20}"  # until every core compiles
}

stop_build_load() {
  kill -- -"$load_pid" 2>/dev/null || true
  wait "$load_pid" 2>/dev/null || true
  rm -rf "$load_dir"
}

render_name="render submission p95 1280x720 shadows"
if ! command -v xvfb-run >/dev/null; then
  goal_missing "$render_name, host as it is" "xvfb-run is not installed"
  goal_missing "$render_name, beside a nice'd build" "xvfb-run is not installed"
else
  p95=$(render_p95)
  if [ -n "$p95" ]; then goal "$render_name, host as it is" "$p95" 5 - 1.0 ms
  else goal_missing "$render_name, host as it is" "the window run gave no figures"; fi
  p95=$(render_p95 --no-shadows)
  printf '%-58s %12s  (information)\n' "render submission p95 1280x720 no shadows" "${p95:-?}ms"

  start_build_load
  p95=$(render_p95)
  stop_build_load
  if [ -n "$p95" ]; then goal "$render_name, beside a nice'd build" "$p95" 5 - 1.0 ms
  else goal_missing "$render_name, beside a nice'd build" "the window run gave no figures"; fi
fi
