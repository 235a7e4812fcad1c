#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --fullscreen, --window 1920x1080). PRINCESS_SPA_BUILD_DIR picks the build folder
# (default build/).
set -euo pipefail
cd "$(dirname "$0")"
# ---- ./run-game.sh --web [PORT]: the browser version, built and served on 127.0.0.1 --------
if [ "${1:-}" = --web ]; then
  tools/install-deps.sh web
  tools/web/build.sh build-web web_page
  exec node tests/web/serve.mjs build-web/page "${2:-8080}"
fi
# ---- end of the browser version ------------------------------------------------------------
build="${PRINCESS_SPA_BUILD_DIR:-build}"
tools/install-deps.sh game
# A user's build: only what the game needs (no tests, no benchmarks), and a newer compiler's
# new warning stays a warning.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRICT_WARNINGS=OFF -DBUILD_TESTING=OFF \
  -DBUILD_BENCH=OFF > /dev/null
# The game, and its pictures rasterised ahead (a first start then copies them).
ninja -C "$build" princess-spa premade_rasters
exec "$build/princess-spa" "$@"
