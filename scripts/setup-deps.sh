#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing when they are all there:
# the native build's, then Emscripten (the browser build) and Chromium (its test) with the test's
# driver, puppeteer-core, from Node's package manager into a cache outside the clone. The browser
# part is best effort: where it cannot be had, the browser test skips itself with one line.
#   scripts/setup-deps.sh            everything
#   scripts/setup-deps.sh --native   the native build and its tests only
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  clang libclang-rt-14-dev
)
# http.server serves the page; npm (for the browser test's driver) usually comes with the
# machine's Node.js, else from Debian.
web_packages=(emscripten chromium python3)
command -v npm >/dev/null || web_packages+=(npm)
# The browser test's driver, kept across clones.
driver_version=puppeteer-core@24.43.1
driver_dir="${XDG_CACHE_HOME:-$HOME/.cache}/skyguard/web-driver-24.43.1"

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$p"
    fi
  done
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
updated=0
install() {
  echo "setup: installing $*"
  if [ "$updated" = 0 ]; then
    "${sudo_cmd[@]}" apt-get update -q
    updated=1
  fi
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$@"
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then install "${missing[@]}"; fi
[ "${1:-}" = "--native" ] && exit 0

mapfile -t missing < <(missing_of "${web_packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  install "${missing[@]}" || echo "setup: the browser build's packages could not be installed"
fi
if command -v npm >/dev/null && [ ! -d "$driver_dir/node_modules/puppeteer-core" ]; then
  echo "setup: installing $driver_version into $driver_dir"
  mkdir -p "$driver_dir"
  echo '{"name": "skyguard-web-test", "private": true}' >"$driver_dir/package.json"
  (cd "$driver_dir" && npm install --no-audit --no-fund --silent "$driver_version") ||
    echo "setup: $driver_version could not be installed"
fi
exit 0
