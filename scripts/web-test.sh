#!/usr/bin/env bash
# The browser test: builds the page and plays it on an emulated phone in Debian's Chromium with
# the software WebGL renderer, driven by puppeteer-core (scripts/setup-deps.sh installs both).
# Without Chromium, Emscripten or the driver it is skipped with one line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
driver="${XDG_CACHE_HOME:-$HOME/.cache}/skyguard/web-driver-24.43.1"
for need in /usr/bin/chromium /usr/bin/emcc "$driver/node_modules/puppeteer-core"; do
  if [ ! -e "$need" ]; then
    echo "web test: skipped (no $need; scripts/setup-deps.sh installs it)"
    exit 0
  fi
done
# Quiet when it builds; the whole log when it does not, so the failing line is in the run's output.
build_log=$(mktemp)
if ! scripts/build-web.sh >"$build_log" 2>&1; then
  cat "$build_log"
  rm -f "$build_log"
  echo "web test: the browser build failed"
  exit 1
fi
rm -f "$build_log"
out=build/web-test
rm -rf "$out"
mkdir -p "$out"
timeout 900 node tests/web/phone-play.js "$driver" build/web "$out"
