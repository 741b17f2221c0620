#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game: in a window when a display is there,
# else a headless autoplay run that prints its progress. Extra arguments go to the game.
#   ./play.sh --web [PORT]   builds the browser version and serves it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  port=${2:-8000}
  ./scripts/build-web.sh
  echo "Skyguard in the browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
./scripts/setup-deps.sh --native
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target skyguard
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/default/skyguard "$@"
fi
# Long enough for the autoplay to go round every level once (under a minute of wall time).
exec ./build/default/skyguard --headless --seconds 1800 "$@"
