#!/usr/bin/env bash
# The browser test: builds the page, installs its driver (puppeteer-core, once, into
# build/web-test) and plays the page on an emulated phone in Debian's Chromium with the software
# WebGL renderer. Without Chromium it is skipped with one line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ ! -x /usr/bin/chromium ]; then
  echo "web test: skipped (no /usr/bin/chromium; scripts/setup-deps.sh --web installs it)"
  exit 0
fi
scripts/build-web.sh >/dev/null
driver=build/web-test
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
  mkdir -p "$driver"
  echo '{"name": "skyguard-web-test", "private": true}' >"$driver/package.json"
  (cd "$driver" && npm install --no-audit --no-fund --silent puppeteer-core@24.43.1)
fi
rm -rf "$driver/out"
timeout 600 node tests/web/phone-play.js "$driver" build/web "$driver/out"
