#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example --fullscreen, --window 1920x1080).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh game
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=OFF > /dev/null
ninja -C build princess-spa
exec ./build/princess-spa "$@"
