#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing when they are all there.
#   scripts/setup-deps.sh          the native build and its tests
#   scripts/setup-deps.sh --web    also Emscripten (the browser build) and Chromium (its test)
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
if [ "${1:-}" = "--web" ]; then
  # npm (for the browser test's driver) comes with the machine's nodejs; http.server serves.
  packages+=(emscripten chromium python3)
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
